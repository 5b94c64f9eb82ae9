/*
 * Holds dialog 152 for the selected circuit. On start it reads the circuit's system type and its
 * carga rows. When there are load lines, the current and power factor are worked out from them and
 * the two boxes are locked. When there are none, the stored circuit values are shown for editing.
 * "Calcular corrente" opens the load grid, or the direct-current dialog for system type 2, on
 * m_cargas and then recalculates. OK writes, in one transaction, the ancestors marked not
 * calculated, the circuit's current and power factor, and the load list, which replaces the old
 * carga rows.
 */
#include "CargaCorrente.h"

#include "Carga.h"
#include "CircuitoSelecionado.h"
#include "CorrenteContinua.h"
#include "DaoRecordsetManual.h"
#include "DialogosComuns.h"
#include "DialogosIds.h"
#include "ErrorReporter.h"
#include "InvalidarCalculoPais.h"
#include "SqlValue.h"

#include <cmath>

namespace lvsize {

using namespace lvdlg;

namespace {

const DialogTemplate kCargaCorrente = {IDD_CARGA_CORRENTE, "Carga não motor", {
    Label("&Corrente :", 0, 0),
    MaskedEdit(IDC_CORRENTE, "####.#", 0, 1)
        .Rule("Maior que 0 A, ou 0 com o fator de potência 0 (sem carga não motor); em corrente contínua, 0 ou mais.")
        .Width(10)
        .Style(tmpl::AlignRight),
    Label("A", 0, 2),
    Label("&Fator de potência :", 1, 0, IDC_ROTULO_FATOR_POTENCIA),
    MaskedEdit(IDC_FATOR_POTENCIA, "#.##", 1, 1).Rule("Maior que 0 e no máximo 1, ou 0 com a corrente 0.").Width(10)
        .Style(tmpl::AlignRight),
    PushButton(IDC_CALCULAR_CORRENTE, "C&alcular corrente", 2, 0).Span(2),
    OkButton(), CancelButton()}};

}  // namespace

BEGIN_MESSAGE_MAP(CCarga_corrente, CDialog)
    ON_EN_CHANGE(IDC_CORRENTE, Validar)
    ON_EN_CHANGE(IDC_FATOR_POTENCIA, Validar)
    ON_BN_CLICKED(IDC_CALCULAR_CORRENTE, OnCalcularCorrente)
END_MESSAGE_MAP()

CCarga_corrente::CCarga_corrente(CWnd* pParent) : CDialog(kCargaCorrente, pParent)
{
    // This only reserves room: the list can still hold any number of lines.
    m_cargas.reserve(10);
}

void CCarga_corrente::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ROTULO_FATOR_POTENCIA, m_rotuloFatorPotencia);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDC_CORRENTE, m_corrente);
    DDX_Control(pDX, IDC_FATOR_POTENCIA, m_fatorPotencia);
}

int CCarga_corrente::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nCircuito = GetCircuitoSelecionado();
    float corrente = 0.0f;
    float fatorPotencia = 0.0f;
    bool lido = false;
    try {
        CDaoDatabase& db = Projeto();
        BYTE sistema = 0;
        {
            // If the circuit row is missing, sistema stays 0. The next query then finds no system,
            // and m_nTipoSistema stays 0, which the dialog treats as alternating current.
            CDaoRecordsetManual rs(&db, dbOpenSnapshot,
                                   FormatC("SELECT sistema_codigo FROM circuito WHERE circuito_sequencial=%i", m_nCircuito).c_str());
            if (!rs.IsEOF())
                rs.GetFieldByte("sistema_codigo", sistema);
        }
        {
            CDaoRecordsetManual rs(&Referencia(), dbOpenSnapshot,
                                   FormatC("SELECT sistema_tipo_codigo FROM sistema WHERE sistema_codigo=%i", sistema).c_str());
            if (!rs.IsEOF())
                rs.GetFieldByte("sistema_tipo_codigo", m_nTipoSistema);
        }
        CDaoRecordsetManual rs(&db, dbOpenSnapshot,
                               FormatC("SELECT * FROM carga WHERE circuito_sequencial=%i", m_nCircuito).c_str());
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CItemCarga item;
            rs.GetFieldFloat("carga_fator_demanda", item.fator_demanda);
            rs.GetFieldShort("carga_numero_cargas_iguais", item.numero_cargas_iguais);
            rs.GetFieldFloat("carga_potencia_ativa", item.potencia_ativa);
            rs.GetFieldFloat("carga_fator_potencia", item.fator_potencia);
            m_cargas.push_back(item);
        }
        // The stored steady values are read only for a circuit without load lines. With lines,
        // Calcular_corrente below replaces them.
        if (m_cargas.empty()) {
            CDaoRecordsetManual circuito(
                &db, dbOpenSnapshot,
                FormatC("SELECT circuito_corrente_regime,circuito_fator_potencia_regime FROM circuito WHERE "
                        "circuito_sequencial=%i",
                        m_nCircuito)
                    .c_str());
            if (!circuito.IsEOF()) {
                circuito.GetFieldFloat("circuito_corrente_regime", corrente);
                circuito.GetFieldFloat("circuito_fator_potencia_regime", fatorPotencia);
            }
        }
        lido = true;
    } catch (CDaoException& e) {
        ReportError("CCarga_corrente::OnInitDialog", &e);
    }
    if (lido && !m_cargas.empty())
        Calcular_corrente(corrente, fatorPotencia);

    m_corrente.SetMask("####.#");
    m_fatorPotencia.SetMask("#.##");
    m_corrente.SetValue(corrente);
    m_fatorPotencia.SetValue(fatorPotencia);

    const bool vazia = m_cargas.empty();
    // The boxes can be typed in only when there is no load list. Otherwise their values come from
    // the list.
    m_corrente.EnableWindow(vazia);
    // For direct current the power factor and its label are hidden, not just disabled.
    if (m_nTipoSistema == 2) {
        m_fatorPotencia.ShowWindow(SW_HIDE);
        m_rotuloFatorPotencia.ShowWindow(SW_HIDE);
    } else {
        m_fatorPotencia.EnableWindow(vazia);
    }
    Validar();
    return TRUE;
}

void CCarga_corrente::Validar()
{
    const float corrente = m_corrente.GetValue();
    const float fp = m_fatorPotencia.GetValue();
    if (m_nTipoSistema == 2) {
        // Direct current accepts a current of 0 or more and ignores the power factor.
        const bool correnteOk = corrente >= 0;
        Colorir(m_corrente, correnteOk);
        m_ok.EnableWindow(correnteOk);
        return;
    }
    // With alternating current, the pair 0, 0 is the one case where zeros are valid. A current of
    // 5 with a power factor of 0 fails: fpOk is false and OK stays disabled.
    if (corrente == 0 && fp == 0) {  // a circuit with no non-motor load
        Colorir(m_corrente, true);
        Colorir(m_fatorPotencia, true);
        m_ok.EnableWindow(TRUE);
        return;
    }
    const bool correnteOk = corrente > 0;
    const bool fpOk = fp > 0 && fp <= 1;
    Colorir(m_corrente, correnteOk);
    Colorir(m_fatorPotencia, fpOk);
    m_ok.EnableWindow(correnteOk && fpOk);
}

void CCarga_corrente::OnCalcularCorrente()
{
    if (m_nTipoSistema == 2) {
        CCorrente_continua dlg(this);
        dlg.m_pCargas = &m_cargas;
        dlg.DoModal();
    } else {
        CCarga dlg(this);
        dlg.m_pCargas = &m_cargas;
        dlg.DoModal();
    }
    // If the sub-dialog left the list empty, both boxes become editable again and keep the values
    // they showed.
    if (m_cargas.empty()) {
        m_corrente.EnableWindow(TRUE);
        m_fatorPotencia.EnableWindow(TRUE);
    } else {
        float corrente = 0.0f;
        float fatorPotencia = 0.0f;
        Calcular_corrente(corrente, fatorPotencia);
        m_corrente.EnableWindow(FALSE);
        m_fatorPotencia.EnableWindow(FALSE);
        m_corrente.SetValue(corrente);
        m_fatorPotencia.SetValue(fatorPotencia);
    }
    Validar();
}

void CCarga_corrente::Calcular_corrente(float& corrente, float& fatorPotencia)
{
    // When the circuit or its system cannot be read the sums still run; with no voltage the current is 0,
    // which the dialog shows as invalid rather than storing a division by zero.
    BYTE sistema = 0;
    short tensaoFaseFase = 0;
    float tensaoFaseNeutro = 0.0f;
    BOOL consideraTensaoFase = FALSE;
    float fatorCalculoDemanda = 1.0f;
    try {
        CDaoRecordsetManual rs(&Projeto(), dbOpenSnapshot,
                               FormatC("SELECT sistema_codigo,circuito_tensao_fase_fase,circuito_tensao_fase_neutro FROM "
                                       "circuito WHERE circuito_sequencial=%i",
                                       m_nCircuito)
                                   .c_str());
        if (!rs.IsEOF()) {
            rs.GetFieldByte("sistema_codigo", sistema);
            rs.GetFieldShort("circuito_tensao_fase_fase", tensaoFaseFase);
            rs.GetFieldFloat("circuito_tensao_fase_neutro", tensaoFaseNeutro);
        }
        CDaoRecordsetManual sis(&Referencia(), dbOpenSnapshot,
                                FormatC("SELECT sistema_considera_tensao_fase,sistema_fator_calculo_demanda FROM sistema "
                                        "WHERE sistema_codigo=%i",
                                        sistema)
                                    .c_str());
        if (!sis.IsEOF()) {
            sis.GetFieldBool("sistema_considera_tensao_fase", consideraTensaoFase);
            sis.GetFieldFloat("sistema_fator_calculo_demanda", fatorCalculoDemanda);
        }
    } catch (CDaoException& e) {
        ReportError("CCarga_corrente::Calcular_corrente", &e);
    }
    // The system's flag picks the phase-to-phase voltage. Otherwise the phase-to-neutral voltage
    // is cut to a whole number, so 127.5 is used as 127.
    const float tensao = consideraTensaoFase ? static_cast<float>(tensaoFaseFase)
                                             : static_cast<float>(static_cast<short>(tensaoFaseNeutro));
    float p = 0.0f;
    float s = 0.0f;
    for (const CItemCarga& item : m_cargas) {
        // Each line adds potencia_ativa × numero_cargas_iguais × fator_demanda to p. The same
        // amount divided by its power factor is added to s.
        const float c = item.potencia_ativa * static_cast<float>(item.numero_cargas_iguais) * item.fator_demanda;
        p = p + c;
        s = s + c / item.fator_potencia;
    }
    corrente = 0.0f;
    fatorPotencia = 0.0f;
    // The result is power factor = p / s and current = s / (√fatorCalculoDemanda × voltage). Take
    // one line of 1000 × 2 × 0.5: p = 1000. With a factor of 0.8, s = 1250. With a demand factor
    // of 3 and 220 V, the current is 1250 / 381.05 ≈ 3.28 and the power factor is 0.8. When p is
    // not positive, both results stay 0.
    if (p > 0) {
        fatorPotencia = p / s;
        const float divisor = std::sqrt(fatorCalculoDemanda) * tensao;
        if (divisor > 0)
            corrente = s / divisor;
    }
}

void CCarga_corrente::OnOK()
{
    const double corrente = static_cast<double>(m_corrente.GetValue());
    const double fatorPotencia = static_cast<double>(m_fatorPotencia.GetValue());
    try {
        CDaoDatabase& db = Projeto();
        CDaoTransaction transacao(db);
        // The ancestors are marked not calculated first. The UPDATE below also sets
        // circuito_calculado=0 on this circuit, so the next calculation redoes the whole chain.
        InvalidarCalculoPais(db, m_nCircuito);
        // The formats round what is stored: the current to one decimal and the power factor to
        // two.
        db.Execute(FormatC("UPDATE circuito SET circuito_corrente_regime=%6.1f,circuito_fator_potencia_regime=%4.2f,"
                           "circuito_calculado=0 WHERE circuito_sequencial=%i",
                           corrente, fatorPotencia, m_nCircuito),
                   dbFailOnError);
        // The old rows are deleted and the whole list is inserted again. An emptied list therefore
        // leaves the circuit with no carga rows.
        db.Execute(FormatC("DELETE FROM carga WHERE circuito_sequencial=%i", m_nCircuito), dbFailOnError);
        // Numbers restart at 1 in list order: three lines are written as carga_sequencial 1, 2 and
        // 3.
        int sequencial = 0;
        for (const CItemCarga& item : m_cargas)
            db.Execute(FormatC("INSERT INTO carga(circuito_sequencial,carga_sequencial,carga_fator_demanda,"
                               "carga_numero_cargas_iguais,carga_potencia_ativa,carga_fator_potencia) "
                               "VALUES(%i,%i,%4.2f,%i,%9.1f,%4.2f)",
                               m_nCircuito, ++sequencial, static_cast<double>(item.fator_demanda),
                               item.numero_cargas_iguais, static_cast<double>(item.potencia_ativa),
                               static_cast<double>(item.fator_potencia)),
                       dbFailOnError);
        transacao.Commit();
    } catch (CDaoException& e) {
        ReportError("CCarga_corrente::OnOK", &e);
        return;  // nothing written: the user may retry or cancel
    }
    // The dialog closes with IDOK only after Commit has succeeded.
    EndDialog(IDOK);
}

}  // namespace lvsize
