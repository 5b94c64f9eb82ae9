// OK of the circuit dialog: the code among its siblings, the raceway rules, the layout questions, then the
// circuito row, its answers and its ancestors' marks in one transaction.
#include "CaracteristicasMt.h"

#include "CaracteristicasMtIds.h"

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

namespace mvsize {

using namespace mvcar;

namespace {

// Gives 0 when nothing is selected; otherwise parses the selected item's text as a double, so an
// unselected combo writes 0 to its column.
double ValorSelecionado(const CComboBox& lista)
{
    const int sel = lista.GetCurSel();
    return sel == CB_ERR ? 0.0 : zel::ui::ParseDoubleC(lista.GetLBText(sel));
}

}  // namespace

// Returns false only when the query throws, after reporting it; otherwise sets repetido when
// another circuit under the same parent (or another top-level circuit) already has this code. The
// circuit's own row is excluded by its circuito_sequencial, so saving an unchanged code is not a
// repeat.
bool CCaracteristicas::CodigoRepetido(CDaoDatabase* db, bool& repetido)
{
    // The code is bound as a parameter: a code with an apostrophe is an ordinary code.
    try {
        // A top-level circuit needs "is NULL", because in SQL "circuito_sequencial_pai=NULL"
        // matches no row; siblings are only the rows that share the parent.
        const std::string sql =
            m_nCircuitoSequencialPai > 0
                ? FormatC("SELECT * FROM circuito WHERE circuito_codigo=? AND circuito_sequencial_pai=%i AND "
                          "circuito_sequencial<>%i",
                          static_cast<int>(m_nCircuitoSequencialPai), static_cast<int>(m_nCircuitoSequencial))
                : FormatC("SELECT * FROM circuito WHERE circuito_codigo=? AND circuito_sequencial_pai is NULL AND "
                          "circuito_sequencial<>%i",
                          static_cast<int>(m_nCircuitoSequencial));
        CDaoRecordsetManual rs(db, dbOpenSnapshot, sql, {m_strCircuitoCodigo});
        // Any row at all means a sibling holds the code; the rows themselves are not read.
        repetido = !rs.IsEOF();
        return true;
    } catch (CDaoException& e) {
        ReportError("CCaracteristicas::OnOK(1)", &e);
        return false;
    }
}

// Each check returns early and leaves the dialog open: fields, code uniqueness, raceway rules, the
// extra variables, and only then the writes. CDialog::OnOK closes the dialog only after the
// transaction has committed.
void CCaracteristicas::OnOK()
{
    RelatarPendentes();
    if (!UpdateData(TRUE))
        return;
    // An invalid form does not go on to the database checks; OnChange runs and the dialog stays
    // open.
    if (!FormularioValido()) {
        OnChange();
        return;
    }
    CDaoDatabase* db = Projeto();

    // An unchecked code is refused like a repeated one: the check is the only guard of the tree's codes.
    bool repetido = false;
    // A failed query has already been reported by CodigoRepetido, so no second message is shown
    // here.
    if (!CodigoRepetido(db, repetido))
        return;
    if (repetido) {
        AfxMessageBox("Código já existente!", MB_OK | MB_ICONERROR);
        return;
    }

    // Only installation mode 2 has these rules. Example: a factor of 0.8 with 0 conductors is
    // refused; a factor of 0 with 2 conductors is refused; 0 with 0 or with 1 passes.
    if (m_nManeiraInstalarCodigo == 2) {
        const float agrupamento = m_fatorAgrupamento.GetValue();
        const float condutores = m_numeroCondutores.GetValue();
        if (agrupamento > 0 && condutores == 0) {
            AfxMessageBox("Em caso de canaletas com fator de agrupamento imposto \né obrigatório informar o número de "
                          "condutores por fase!",
                          MB_OK | MB_ICONINFORMATION);
            return;
        }
        if (agrupamento == 0 && condutores > 1) {
            AfxMessageBox("No caso de canaletas com mais de um condutor por fase \né obrigatório informar o fator de "
                          "agrupamento!",
                          MB_OK | MB_ICONINFORMATION);
            return;
        }
    }

    // A false return stops OK before any write.
    if (!EditarOutrasvariaveis())
        return;

    // Replace gives a new circuit the next free number, so the old value is kept to undo that
    // assignment if the transaction fails.
    const short chaveAnterior = m_nCircuitoSequencial;
    try {
        // The missing project is thrown inside the try, so it is reported the same way as a
        // database error.
        if (!db)
            throw CDaoException(0, "Mvsize", "Nenhum projeto aberto.");
        CDaoTransaction transacao(*db);
        Replace();
        // Commit is reached only when Replace returned without throwing.
        transacao.Commit();
    } catch (CDaoException& e) {
        // Nothing was written: the dialog stays open for another try (or Cancel).
        ReportError("CCaracteristicas::Replace", &e);
        m_nCircuitoSequencial = chaveAnterior;
        // Replace empties m_respostas as it inserts them, so a failure can leave part of the list
        // behind. The next OK runs EditarOutrasvariaveis again before Replace.
        m_respostas.clear();
        return;
    }
    CDialog::OnOK();
}

// Throws CDaoException on any failure and expects to run inside OnOK's transaction. It writes the
// circuito row, replaces its answers and marks its ancestors not calculated.
void CCaracteristicas::Replace()
{
    CDaoDatabase* db = Projeto();
    if (!db)
        throw CDaoException(0, "Mvsize", "Nenhum projeto aberto.");

    if (m_bInclusao) {
        // The new number is MAX+1: an empty table gives 0 and so 1, and a maximum of 41 gives 42.
        CDaoRecordsetManual rs(db, dbOpenSnapshot, "SELECT MAX(circuito_sequencial) AS maximo FROM circuito");
        short maximo = 0;
        if (!rs.IsEOF() && !rs.GetFieldValue("maximo").IsNull())
            rs.GetFieldShort("maximo", maximo);
        // At the largest short, +1 would wrap to a negative key, so the insert is refused instead.
        if (maximo == std::numeric_limits<short>::max())
            throw CDaoException(0, "Mvsize", "O projeto já tem o maior número de circuito possível.");
        m_nCircuitoSequencial = static_cast<short>(maximo + 1);
    }

    {
        const int sel = m_conexaoTipo.GetCurSel();
        // The code is looked up in the reference database by the description text shown. With no
        // selection an empty text is searched, and when nothing matches m_nConexaoTipoCodigo keeps
        // its previous value.
        CDaoRecordsetManual rs(AppContext().m_pReferenceDb, dbOpenSnapshot,
                               "SELECT conexao_tipo_codigo FROM conexao_tipo WHERE conexao_tipo_descricao=?",
                               {sel == CB_ERR ? std::string() : m_conexaoTipo.GetLBText(sel)});
        if (!rs.IsEOF())
            rs.GetFieldByte("conexao_tipo_codigo", m_nConexaoTipoCodigo);
    }

    // The value is truncated toward zero and clamped to fit the byte column: 30.7 gives 30, -5
    // gives 0 and 300 gives 255.
    const long temperatura = std::clamp(static_cast<long>(ValorSelecionado(m_temperatura)), 0L, 255L);
    // An unselected section is stored as 0, which CCalculo reads as no imposed section because it
    // tests m_nSecaoImposta > 0.
    const short secao = static_cast<short>(ValorSelecionado(m_secaoCondutor));
    const float resistividade = static_cast<float>(ValorSelecionado(m_resistividade));

    {
        CDaoRecordsetManual rs(db, dbOpenTable, "circuito");
        if (m_bInclusao) {
            rs.AddNew();
            rs.SetFieldShort("circuito_sequencial", m_nCircuitoSequencial);
            if (m_nCircuitoSequencialPai > 0)
                rs.SetFieldShort("circuito_sequencial_pai", m_nCircuitoSequencialPai);
        } else {
            // The row is found by scanning the whole table. If another change deleted it, the save
            // throws instead of adding a new row.
            bool achado = false;
            for (; !rs.IsEOF(); rs.MoveNext()) {
                short chave = 0;
                rs.GetFieldShort("circuito_sequencial", chave);
                if (chave == m_nCircuitoSequencial) {
                    achado = true;
                    break;
                }
            }
            if (!achado)
                throw CDaoException(0, "Mvsize",
                                    FormatC("O circuito %i não existe mais no projeto.",
                                            static_cast<int>(m_nCircuitoSequencial)));
            rs.Edit();
        }
        rs.SetFieldString("circuito_codigo", m_strCircuitoCodigo);
        rs.SetFieldByte("maneira_instalar_codigo", m_nManeiraInstalarCodigo);
        rs.SetFieldByte("classe_tensao_codigo", m_nClasseTensaoCodigo);
        rs.SetFieldByte("cabo_codigo", m_nCaboCodigo);
        rs.SetFieldByte("temperatura_ambiente", static_cast<BYTE>(temperatura));
        rs.SetFieldFloat("circuito_corrente_projeto", m_correnteProjeto.GetValue());
        rs.SetFieldFloat("circuito_tensao_servico", m_tensaoServico.GetValue());
        rs.SetFieldFloat("circuito_queda_tensao_maxima", m_quedaTensaoMaxima.GetValue());
        rs.SetFieldFloat("circuito_fator_potencia", m_fatorPotencia.GetValue());
        rs.SetFieldFloat("circuito_comprimento", m_comprimento.GetValue());
        rs.SetFieldByte("conexao_tipo_codigo", m_nConexaoTipoCodigo);
        rs.SetFieldFloat("circuito_tempo_curto_condutor", m_tempoCurtoCondutor.GetValue());
        rs.SetFieldFloat("circuito_tempo_curto_blindagem", m_tempoCurtoBlindagem.GetValue());
        rs.SetFieldFloat("circuito_corrente_curto_condutor", m_correnteCurtoCondutor.GetValue());
        // The conductor count is truncated to a short.
        rs.SetFieldShort("circuito_numero_condutores", static_cast<short>(m_numeroCondutores.GetValue()));
        rs.SetFieldShort("circuito_secao_condutor_imposta", secao);
        rs.SetFieldFloat("circuito_fator_agrupamento_imposto", m_fatorAgrupamento.GetValue());
        // Every save clears the flag, so the next CCalculo reads the full row and recalculates
        // instead of returning at once.
        rs.SetFieldBool("circuito_calculado", FALSE);
        rs.SetFieldByte("disposicao_dos_cabos", m_disposicao[kDisposicaoDosCabos]);
        rs.SetFieldFloat("resistividade_termica", resistividade);
        rs.SetFieldByte("tipo_cabo", m_disposicao[kTipoCabo]);
        rs.SetFieldByte("espacamento_cabos_ternas", m_disposicao[kEspacamentoCabosTernas]);
        rs.SetFieldByte("numero_bandejas", m_disposicao[kNumeroBandejas]);
        rs.SetFieldByte("numero_ternas", m_disposicao[kNumeroTernas]);
        rs.SetFieldByte("orientacao", m_disposicao[kOrientacao]);

        // Only a new sub-circuit copies these columns. Null values in the parent are skipped, so
        // the new row keeps whatever the table gives those columns.
        if (m_bInclusao && m_nCircuitoSequencialPai > 0) {
            // A new sub-circuit takes over its parent's economic inputs (a parent without them passes none).
            CDaoRecordsetManual pai(db, dbOpenSnapshot,
                                    FormatC("SELECT * FROM circuito WHERE circuito_sequencial=%i",
                                            static_cast<int>(m_nCircuitoSequencialPai))
                                        .c_str());
            if (!pai.IsEOF())
                for (const char* coluna : {"circuito_custo_instalacao_cabo", "circuito_numero_anos",
                                           "circuito_tarifa_energia", "circuito_horas_ano_funcionamento"}) {
                    const COleVariant v = pai.GetFieldValue(coluna);
                    if (!v.IsNull())
                        rs.SetFieldValue(coluna, v);
                }
        }
        // Update writes the new or edited row before the recordset is closed.
        rs.Update();
        rs.Close();
    }

    // The circuit's answers are replaced, not merged: every old row goes first, then one row is
    // inserted for each answer in the list.
    db->Execute(FormatC("DELETE FROM circuito_x_tabela_selecao WHERE circuito_sequencial=%i",
                        static_cast<int>(m_nCircuitoSequencial)),
                dbFailOnError);
    while (!m_respostas.empty()) {
        const CTabela_selecao r = m_respostas.front();
        db->Execute(FormatC("INSERT INTO circuito_x_tabela_selecao VALUES(%i,%i,%i)",
                            static_cast<int>(m_nCircuitoSequencial), static_cast<int>(r.m_tabela_selecao_codigo),
                            static_cast<int>(r.m_tabela_selecao_sequencial)),
                    dbFailOnError);
        // Erasing from the front empties the list as it is written, so a completed save leaves
        // m_respostas empty.
        m_respostas.erase(m_respostas.begin());
    }

    // The walk starts at the parent: the circuit itself was already marked at circuito_calculado.
    // A top-level circuit passes 0 or less, so nothing more is marked.
    Invalidar_calculo_pais(*db, m_nCircuitoSequencialPai);
}

}  // namespace mvsize
