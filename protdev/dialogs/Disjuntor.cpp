/*
 * Edits one breaker: a description, a voltage and a list box of rated currents backed line for
 * line by m_correntes. For an existing breaker OnInitDialog loads the device and its ratings from
 * the library; Include, Change and Delete then work only on the in-memory vector through
 * CDisjuntor_corrente_nominal, and a rating's curve points are edited through CDisjuntor_curva on
 * the selected record. OnOK hands everything to devlib::SaveBreaker. OnChange recomputes field
 * colours and enabled buttons after each edit and list change, and CorrenteSelecionada maps a list
 * line back to its record by parsing the line's text.
 */
#include "Disjuntor.h"

#include "DisjuntorCorrenteNominal.h"
#include "DisjuntorCurva.h"
#include "ProtdevApp.h"
#include "ProtdevColors.h"
#include "resource.h"

#include "DaoDatabase.h"
#include "DaoException.h"
#include "SqlValue.h"

#include <cstdlib>

namespace protdev {

BEGIN_MESSAGE_MAP(CDisjuntor, CDialog)
    ON_EN_CHANGE(IDC_DESCRICAO, OnChange)
    ON_EN_CHANGE(IDC_TENSAO, OnChange)
    ON_BN_CLICKED(IDC_INCLUIR, OnIncluir)
    ON_BN_CLICKED(IDC_ALTERAR, OnAlterar)
    ON_BN_CLICKED(IDC_EXCLUIR, OnExcluir)
    ON_BN_CLICKED(IDC_PONTOS_CURVA, OnPontosCurva)
END_MESSAGE_MAP()

CDisjuntor::CDisjuntor(CWnd* pParent) : CDialog(IDD_DISJUNTOR, pParent) {}

void CDisjuntor::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DESCRICAO, m_descricaoEdit);
    DDX_Control(pDX, IDC_PONTOS_CURVA, m_pontosCurva);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDC_TENSAO, m_tensao);
    DDX_Control(pDX, IDC_CORRENTES, m_lista);
    DDX_Control(pDX, IDC_EXCLUIR, m_excluir);
    DDX_Control(pDX, IDC_ALTERAR, m_alterar);
    DDX_Text(pDX, IDC_DESCRICAO, m_descricao);
    DDV_MaxChars(pDX, m_descricao, 30);
}

int CDisjuntor::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_tensao.SetMask("####");
    // A new breaker starts with voltage 0 and no ratings, so OK stays disabled until both are
    // given.
    if (m_bNovo) {
        m_tensao.SetValue(0);
    } else {
        try {
            CDaoDatabase& db = ProtdevLibrary();
            short tensao = 0;
            if (!devlib::LoadDevice(db, m_codigo, m_descricao, tensao))
                m_bCargaFalhou = true;  // the device is gone: nothing to confirm
            UpdateData(FALSE);
            m_tensao.SetValue(static_cast<float>(tensao));
            devlib::LoadBreakerRatings(db, m_codigo, m_correntes);
        } catch (CDaoException& e) {
            CProtdevApp::ReportError("CDisjuntor::OnInitDialog", &e);
            m_bCargaFalhou = true;
        }
        for (const CDisjuntor_corrente& c : m_correntes)
            m_lista.AddString(FormatC("%4i", static_cast<int>(c.m_nCorrenteNominal)));
        if (m_lista.GetCount() > 0)
            m_lista.SetCurSel(0);
    }
    OnChange();
    return TRUE;
}

void CDisjuntor::OnChange()
{
    // Edit notifications can arrive before DoDataExchange has attached m_ok; until then nothing is
    // checked.
    if (!m_ok.IsCreated())
        return;
    UpdateData(TRUE);
    const bool descricao = DescricaoPreenchida(m_descricao);
    const bool tensao = m_tensao.GetValue() > 0;
    SetProtdevValidity(m_descricaoEdit, descricao);
    SetProtdevValidity(m_tensao, tensao);
    // OK needs a voltage above 0, at least one rating, a description and a load that did not fail.
    m_ok.EnableWindow(tensao && m_lista.GetCount() > 0 && descricao && !m_bCargaFalhou);
    const bool selecionada = m_lista.GetCurSel() != LB_ERR;
    m_excluir.EnableWindow(selecionada);
    m_alterar.EnableWindow(selecionada);
    m_pontosCurva.EnableWindow(selecionada);
    UpdateData(FALSE);
}

CDisjuntor_corrente* CDisjuntor::CorrenteSelecionada()
{
    const int sel = m_lista.GetCurSel();
    if (sel == LB_ERR)
        return nullptr;
    // Relies on each rated current appearing once; with two equal currents the first record is the
    // one returned.
    const int nominal = std::atoi(m_lista.GetText(sel).c_str());
    for (CDisjuntor_corrente& c : m_correntes)
        if (c.m_nCorrenteNominal == nominal)
            return &c;
    return nullptr;
}

void CDisjuntor::OnIncluir()
{
    CDisjuntor_corrente_nominal dlg(this);
    dlg.m_bNovo = TRUE;
    dlg.m_pCorrentes = &m_correntes;
    if (dlg.DoModal() != IDOK)
        return;
    CDisjuntor_corrente c;
    dlg.GetValues(c);
    m_correntes.push_back(std::move(c));
    // The new line is selected so Change, Delete and curve points apply to it at once.
    m_lista.SetCurSel(m_lista.AddString(FormatC("%4i", dlg.m_nCorrenteNominal)));
    OnChange();
}

void CDisjuntor::OnAlterar()
{
    CDisjuntor_corrente* c = CorrenteSelecionada();
    if (!c)
        return;
    CDisjuntor_corrente_nominal dlg(this);
    dlg.SetValues(*c);
    dlg.m_bNovo = FALSE;
    dlg.m_pCorrentes = &m_correntes;
    if (dlg.DoModal() == IDOK)
        dlg.GetValues(*c);
}

void CDisjuntor::OnExcluir()
{
    UpdateData(TRUE);
    CDisjuntor_corrente* c = CorrenteSelecionada();
    if (!c)
        return;
    // The pointer's distance from the vector's start gives the record's index; c is invalid after
    // the erase.
    m_correntes.erase(m_correntes.begin() + (c - m_correntes.data()));
    m_lista.DeleteString(m_lista.GetCurSel());
    UpdateData(FALSE);
    // Selection returns to the first line, or stays empty when none is left.
    if (m_lista.GetCount() > 0)
        m_lista.SetCurSel(0);
    OnChange();
}

void CDisjuntor::OnPontosCurva()
{
    CDisjuntor_corrente* c = CorrenteSelecionada();
    if (!c)
        return;
    // The curve dialog writes straight into the selected record's points, and only when its OK is
    // pressed.
    CDisjuntor_curva dlg(&c->m_pontos, this);
    dlg.DoModal();
}

void CDisjuntor::OnOK()
{
    // Fails when the description exceeds 30 characters, leaving the dialog open.
    if (!UpdateData(TRUE))
        return;
    const short tensao = static_cast<short>(m_tensao.GetValue());  // truncated, as the field shows no decimals
    try {
        if (!devlib::SaveBreaker(ProtdevLibrary(), m_bNovo, m_codigo, m_descricao, tensao, m_correntes)) {
            // SaveBreaker returned false: no free code was found, and the dialog stays open with
            // nothing saved.
            MessageBox(devlib::kSemCodigoLivre, kAtencao, MB_OK | MB_ICONERROR);
            return;
        }
    } catch (CDaoException& e) {
        CProtdevApp::ReportError("CDisjuntor::OnOK", &e);
        return;
    }
    EndDialog(IDOK);
}

}  // namespace protdev
