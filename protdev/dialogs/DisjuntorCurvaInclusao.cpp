/*
 * Asks for one curve point, a current and its I²t: OnChange enables OK only when both are above 0,
 * and OnOK reads both fields into m_fCorrente and m_fI2t. For a new point, a current already in
 * m_pontos is refused and the dialog stays open; an existing point keeps its current, as that
 * field is disabled.
 */
#include "DisjuntorCurvaInclusao.h"

#include "ProtdevColors.h"
#include "resource.h"

namespace protdev {

BEGIN_MESSAGE_MAP(CDisjuntor_curva_inclusao, CDialog)
    ON_EN_CHANGE(IDC_CURVA_CORRENTE, OnChange)
    ON_EN_CHANGE(IDC_CURVA_I2T, OnChange)
END_MESSAGE_MAP()

CDisjuntor_curva_inclusao::CDisjuntor_curva_inclusao(CWnd* pParent) : CDialog(IDD_DISJUNTOR_CURVA_INCLUSAO, pParent) {}

void CDisjuntor_curva_inclusao::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDC_CURVA_I2T, m_i2t);
    DDX_Control(pDX, IDC_CURVA_CORRENTE, m_corrente);
}

int CDisjuntor_curva_inclusao::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_corrente.SetMask("######");
    m_i2t.SetMask("#########");
    m_corrente.SetValue(m_fCorrente);
    m_i2t.SetValue(m_fI2t);
    m_corrente.EnableWindow(m_bNovo);
    OnChange();
    return TRUE;
}

void CDisjuntor_curva_inclusao::OnChange()
{
    // Edit notifications can arrive before DoDataExchange has attached m_ok; until then nothing is
    // checked.
    if (!m_ok.IsCreated())
        return;
    UpdateData(TRUE);
    const bool corrente = m_corrente.GetValue() > 0;
    const bool i2t = m_i2t.GetValue() > 0;
    SetProtdevValidity(m_corrente, corrente);
    SetProtdevValidity(m_i2t, i2t);
    m_ok.EnableWindow(corrente && i2t);
    UpdateData(FALSE);
}

void CDisjuntor_curva_inclusao::OnOK()
{
    UpdateData(TRUE);
    m_fCorrente = m_corrente.GetValue();
    m_fI2t = m_i2t.GetValue();
    if (m_bNovo) {
        for (const CDisjuntor_pontos_curva& p : m_pontos) {
            // Currents are compared for exact equality against the caller's copy of the points.
            if (p.m_fCorrente == m_fCorrente) {
                MessageBox(kCorrenteJaCadastrada, kAtencao, MB_OK | MB_ICONERROR);
                // A zero current keeps the dialog open at the check below.
                m_fCorrente = 0;
                break;
            }
        }
    }
    if (m_fCorrente > 0)
        EndDialog(IDOK);
}

}  // namespace protdev
