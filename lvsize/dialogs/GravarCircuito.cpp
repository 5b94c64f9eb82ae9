// Saving a circuit from the characteristics dialog: the code among its siblings, the selection questions,
// then the circuito row, its answers and its ancestors' calculation marks in one transaction.
#include "Caracteristicas.h"
#include "InvalidarCalculoPais.h"

#include "AppContext.h"
#include "CFormat.h"
#include "DaoDatabase.h"
#include "DaoException.h"
#include "DaoRecordsetManual.h"
#include "Document.h"
#include "ErrorReporter.h"
#include "SqlValue.h"

#include <algorithm>
#include <limits>

namespace lvsize {

// Runs the save in order: the pending report, data exchange, the form check, the unique code, the
// other-variables step, then the transaction. Any step that fails returns with the dialog still
// open.
void CCaracteristicas::OnOK()
{
    RelatarPendentes();
    // UpdateData(TRUE) copies the controls into the members that the code check and Replace read;
    // if the exchange fails the dialog stays open.
    if (!UpdateData(TRUE))
        return;
    // An invalid form is not saved: Validar runs and the dialog stays open.
    if (!FormularioValido()) {
        Validar();
        return;
    }
    CDaoDatabase* db = Projeto();

    // The code must be unique among the circuit's siblings (the circuit itself excluded when edited). The
    // code is bound as a parameter: a code with an apostrophe is an ordinary code.
    bool existente = true;
    // existente starts true, so a query that throws leaves it true and the save is refused after
    // the error is reported.
    try {
        // A circuit with a parent is compared with that parent's other children; a top-level one
        // (parent 0 or less) with the rows whose parent is NULL. Example: code "C1" under parent 4
        // clashes only with another "C1" under 4.
        const std::string sql =
            m_nCircuitoSequencialPai > 0
                ? FormatC("SELECT circuito_codigo FROM circuito WHERE circuito_codigo=? AND "
                          "circuito_sequencial_pai=%i AND circuito_sequencial<>%i",
                          static_cast<int>(m_nCircuitoSequencialPai), static_cast<int>(m_nCircuitoSequencial))
                : FormatC("SELECT circuito_codigo FROM circuito WHERE circuito_codigo=? AND circuito_sequencial_pai "
                          "is NULL AND circuito_sequencial<>%i",
                          static_cast<int>(m_nCircuitoSequencial));
        CDaoRecordsetManual rs(db, dbOpenSnapshot, sql, {m_strCircuitoCodigo});
        // Any row returned means a sibling already has the code.
        existente = !rs.IsEOF();
    } catch (CDaoException& e) {
        ReportError("CCaracteristicas::OnOk", &e);
    }
    if (existente) {
        AfxMessageBox("Código já existente!", MB_OK | MB_ICONERROR);
        return;
    }

    // Returns here when the other-variables step gives false; nothing has been written yet.
    if (!EditarOutrasvariaveis())
        return;

    // A missing database counts as a failed save.
    if (!db || !GravarCircuito(*db)) {
        // Nothing was written: the dialog stays open for another try (or Cancel).
        m_respostas.clear();
        return;
    }
    // Only a committed save closes the dialog with IDOK.
    CDialog::OnOK();
}

// Wraps Replace and the ancestors' marks in one transaction and commits only when both succeed.
// m_nCircuitoSequencial is put back on every failure path because Replace overwrites it with a new
// key when adding; a failed attempt therefore leaves the member as it was.
bool CCaracteristicas::GravarCircuito(CDaoDatabase& db)
{
    const short chaveAnterior = m_nCircuitoSequencial;
    try {
        CDaoTransaction transacao(db);
        if (!Replace()) {
            m_nCircuitoSequencial = chaveAnterior;
            return false;
        }
        try {
            // The walk starts from the circuit's key, which Replace has just set for a new
            // circuit, so it must come after Replace. Its errors are reported under the service's
            // own label.
            InvalidarCalculoPais(db, m_nCircuitoSequencial);
        } catch (CDaoException& e) {
            ReportError("CLvsizeApp::Invalidar_calculo_pais", &e);
            m_nCircuitoSequencial = chaveAnterior;
            return false;
        }
        // Commit comes only after the row, its answers and the ancestors' marks are all written,
        // so they are kept together.
        transacao.Commit();
        return true;
    } catch (CDaoException& e) {
        ReportError("CCaracteristicas::OnOk", &e);
        m_nCircuitoSequencial = chaveAnterior;
        return false;
    }
}

// Writes the circuit row and its selection answers from the controls and members. Returns FALSE
// when there is no database or on any CDaoException, which it reports itself. On success
// m_respostas is left empty.
BOOL CCaracteristicas::Replace()
{
    CDaoDatabase* db = Projeto();
    if (!db)
        return FALSE;

    // Voltages the system does not use are stored as 0.
    if (!m_bTensaoFaseFase)
        m_tensaoFaseFase.SetValue(0);
    if (!m_bTensaoFaseNeutro)
        m_tensaoFaseNeutro.SetValue(0);
    float resistividade = 0;
    // Resistivity is stored only for temperature-correction type 2 with an entry selected;
    // otherwise it is 0.
    if (m_nTipoCorrecaoTemperatura == 2 && m_resistividade.GetCurSel() != CB_ERR)
        resistividade = static_cast<float>(zel::ui::ParseDoubleC(m_resistividade.GetLBText(m_resistividade.GetCurSel())));
    // Read after the zeroing above, so an unused phase-phase voltage is both written as 0 and
    // compared as 0 in the device update below.
    const short tensaoFaseFase = static_cast<short>(m_tensaoFaseFase.GetValue());
    const int temperaturaSel = m_temperatura.GetCurSel();
    // An unselected combo gives 0 for the temperature and for the imposed section; otherwise the
    // entry's text is parsed as a number.
    const long temperatura =
        temperaturaSel == CB_ERR ? 0 : zel::ui::ParseLongC(m_temperatura.GetLBText(temperaturaSel));
    const int secaoSel = m_secaoImposta.GetCurSel();
    const float secaoImposta =
        secaoSel == CB_ERR ? 0.0f : static_cast<float>(zel::ui::ParseDoubleC(m_secaoImposta.GetLBText(secaoSel)));
    // Hidden when the neutral is not tabulated, and then not tested: keep it within its byte.
    const float harmonicas = std::clamp(m_harmonicas.GetValue(), 0.0f, 255.0f);

    try {
        // A new circuit gets the highest key plus one: with keys 1, 2 and 5 it gets 6. If no row
        // is read, maximo stays 0 and the key is 1.
        if (m_bInclusao) {
            CDaoRecordsetManual rs(db, dbOpenSnapshot, "SELECT MAX(circuito_sequencial) AS maximo FROM circuito");
            short maximo = 0;
            if (!rs.IsEOF())
                rs.GetFieldShort("maximo", maximo);
            // At 32767 the next key would not fit in a short, so the add is refused by throwing;
            // the handler below reports it.
            if (maximo == std::numeric_limits<short>::max())
                throw CDaoException(0, "Lvsize", "O projeto já tem o maior número de circuito possível.");
            m_nCircuitoSequencial = static_cast<short>(maximo + 1);
        } else {
            // The protection device was chosen for the old voltage.
            db->Execute(FormatC("UPDATE circuito SET dispositivo_protecao_codigo=0 WHERE circuito_sequencial=%i AND "
                                "circuito_tensao_fase_fase<>%i",
                                static_cast<int>(m_nCircuitoSequencial), static_cast<int>(tensaoFaseFase)),
                        dbFailOnError);
        }

        {
            // The whole table is opened. A new circuit is added as a row; otherwise the rows are
            // scanned in order until the key matches, and that row is edited.
            CDaoRecordsetManual rs(db, dbOpenTable, "circuito");
            if (m_bInclusao) {
                rs.AddNew();
                rs.SetFieldShort("circuito_sequencial", m_nCircuitoSequencial);
                // The parent column is written only for a positive parent; otherwise it is not set
                // at all.
                if (m_nCircuitoSequencialPai > 0)
                    rs.SetFieldShort("circuito_sequencial_pai", m_nCircuitoSequencialPai);
            } else {
                for (; !rs.IsEOF(); rs.MoveNext()) {
                    short chave = 0;
                    rs.GetFieldShort("circuito_sequencial", chave);
                    if (chave == m_nCircuitoSequencial)
                        break;
                }
                rs.Edit();
            }
            rs.SetFieldString("circuito_codigo", m_strCircuitoCodigo);
            rs.SetFieldByte("maneira_instalar_codigo", m_nManeiraInstalarCodigo);
            rs.SetFieldByte("sistema_codigo", m_nSistemaCodigo);
            rs.SetFieldByte("cabo_codigo", m_nCaboCodigo);
            // Temperature is clamped to 0..255 to fit its byte field; for example 300 is stored as
            // 255.
            rs.SetFieldByte("temperatura_ambiente", static_cast<BYTE>(std::clamp(temperatura, 0L, 255L)));
            rs.SetFieldFloat("circuito_secao_minima", m_secaoMinima.GetValue());
            rs.SetFieldShort("circuito_numero_de_condutores", static_cast<short>(m_numeroCondutores.GetValue()));
            rs.SetFieldFloat("circuito_secao_condutor_imposta", secaoImposta);
            rs.SetFieldBool("circuito_dispensar_contato_indireto", m_bDispensarContatoIndireto);
            rs.SetFieldFloat("resistividade_termica_valor", resistividade);
            rs.SetFieldBool("circuito_dispensar_sobrecarga", m_bDispensarSobrecarga);
            // The circuit's own row is marked not calculated here, because InvalidarCalculoPais
            // touches only its ancestors.
            rs.SetFieldBool("circuito_calculado", FALSE);
            rs.SetFieldFloat("circuito_comprimento", m_comprimento.GetValue());
            rs.SetFieldShort("circuito_tensao_fase_fase", tensaoFaseFase);
            rs.SetFieldFloat("circuito_tensao_fase_neutro", m_tensaoFaseNeutro.GetValue());
            rs.SetFieldFloat("circuito_fator_demanda", m_fatorDemanda.GetValue());
            rs.SetFieldByte("circuito_conteudo_harmonica", static_cast<BYTE>(harmonicas));
            rs.SetFieldFloat("circuito_queda_tensao_regime", m_quedaRegime.GetValue());
            rs.SetFieldFloat("circuito_queda_tensao_partida", m_quedaPartida.GetValue());
            rs.SetFieldFloat("circuito_fator_agrupamento_imposto", m_fatorAgrupamento.GetValue());
            rs.SetFieldFloat("circuito_corrente_cc_presumida", m_correnteCurto.GetValue());

            // Runs only when adding under a parent, after the dialog's fields. The same short,
            // byte and float are reused as temporaries for each pair of columns.
            if (m_bInclusao && m_nCircuitoSequencialPai != 0) {
                // A new sub-circuit starts with its parent's economic inputs and protection device.
                CDaoRecordsetManual pai(db, dbOpenSnapshot,
                                        FormatC("SELECT * FROM circuito WHERE circuito_sequencial=%i",
                                                static_cast<int>(m_nCircuitoSequencialPai))
                                            .c_str());
                short s = 0;
                BYTE b = 0;
                float f = 0;
                pai.GetFieldShort("circuito_custo_instalacao_cabo", s);
                rs.SetFieldShort("circuito_custo_instalacao_cabo", s);
                pai.GetFieldByte("circuito_numero_anos", b);
                rs.SetFieldByte("circuito_numero_anos", b);
                pai.GetFieldFloat("circuito_tarifa_energia", f);
                rs.SetFieldFloat("circuito_tarifa_energia", f);
                pai.GetFieldShort("circuito_horas_ano_funcionamento", s);
                rs.SetFieldShort("circuito_horas_ano_funcionamento", s);
                pai.GetFieldByte("dispositivo_protecao_codigo", b);
                rs.SetFieldByte("dispositivo_protecao_codigo", b);
                pai.GetFieldFloat("circuito_fator_correcao_disjuntor", f);
                rs.SetFieldFloat("circuito_fator_correcao_disjuntor", f);
            }
            // Update writes the added or edited row; Close releases the table recordset before the
            // answer statements run.
            rs.Update();
            rs.Close();
        }

        // The answers are rewritten whole: one no longer on the circuit's path goes.
        db->Execute(FormatC("DELETE FROM circuito_x_tabela_selecao WHERE circuito_sequencial=%i",
                            static_cast<int>(m_nCircuitoSequencial)),
                    dbFailOnError);
        // Answers are inserted from the back and popped one by one, so the list empties as they
        // are written. Each row holds the circuit key, the table code and the answer's sequence.
        while (!m_respostas.empty()) {
            const CTabela_selecao& r = m_respostas.back();
            db->Execute(FormatC("INSERT INTO circuito_x_tabela_selecao VALUES(%i,%i,%i)",
                                static_cast<int>(m_nCircuitoSequencial), static_cast<int>(r.m_tabela_selecao_codigo),
                                static_cast<int>(r.m_tabela_selecao_sequencial)),
                        dbFailOnError);
            m_respostas.pop_back();
        }
    } catch (CDaoException& e) {
        // Any database error in the row or the answers ends here as FALSE; GravarCircuito then
        // restores the key, and OnOK clears the answers still left.
        ReportError("CCaracteristicas::Replace", &e);
        return FALSE;
    }
    return TRUE;
}

}  // namespace lvsize
