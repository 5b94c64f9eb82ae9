/*
 * Edits one rated current of a breaker. The caller copies a record in with SetValues, OnInitDialog
 * puts the members into masked edit fields, OnChange colours each field and enables OK, and OnOK
 * reads the fields back into the members, which GetValues then copies into a record. The seven
 * magnetic fields are handled as one array, and when the minimum operating current is 0 they are
 * disabled and saved as 0. A new rating whose current already exists in m_pCorrentes is refused
 * and the dialog stays open.
 */
#include "DisjuntorCorrenteNominal.h"

#include "ProtdevColors.h"
#include "resource.h"

namespace protdev {

namespace {

// Index i pairs a control with m_magneticos[i] and with the i-th member listed in OnInitDialog and
// OnOK; reordering one of these lists without the others would swap stored values.
constexpr int kMagneticIds[7] = {IDC_I2T_CORRENTE_MINIMA,  IDC_LIMIAR_MAGNETICO,      IDC_I2T_TERMICO_LIMIAR,
                                 IDC_I2T_MAGNETICO_LIMIAR, IDC_CORRENTE_CAPACIDADE,   IDC_I2T_CORRENTE_CAPACIDADE,
                                 IDC_CORRENTE_MINIMA_MAGNETICA};

}  // namespace

BEGIN_MESSAGE_MAP(CDisjuntor_corrente_nominal, CDialog)
    ON_EN_CHANGE(IDC_CORRENTE_NOMINAL, OnChange)
    ON_EN_CHANGE(IDC_CORRENTE_T5S, OnChange)
    ON_EN_CHANGE(IDC_CORRENTE_RUPTURA, OnChange)
    ON_EN_CHANGE(IDC_ALFA, OnChange)
    ON_EN_CHANGE(IDC_CORRENTE_MINIMA_ATUACAO, OnChange)
    ON_EN_CHANGE(IDC_I2T_CORRENTE_MINIMA, OnChange)
    ON_EN_CHANGE(IDC_LIMIAR_MAGNETICO, OnChange)
    ON_EN_CHANGE(IDC_I2T_TERMICO_LIMIAR, OnChange)
    ON_EN_CHANGE(IDC_I2T_MAGNETICO_LIMIAR, OnChange)
    ON_EN_CHANGE(IDC_CORRENTE_CAPACIDADE, OnChange)
    ON_EN_CHANGE(IDC_I2T_CORRENTE_CAPACIDADE, OnChange)
    ON_EN_CHANGE(IDC_CORRENTE_MINIMA_MAGNETICA, OnChange)
END_MESSAGE_MAP()

CDisjuntor_corrente_nominal::CDisjuntor_corrente_nominal(CWnd* pParent)
    : CDialog(IDD_DISJUNTOR_CORRENTE_NOMINAL, pParent)
{
}

void CDisjuntor_corrente_nominal::SetValues(const CDisjuntor_corrente& c)
{
    m_nCorrenteNominal = c.m_nCorrenteNominal;
    m_fCorrenteT5s = c.m_fCorrenteT5s;
    m_fCorrenteRuptura = c.m_fCorrenteRuptura;
    m_fAlfa = c.m_fAlfa;
    m_fCorrenteMinimaAtuacao = c.m_fCorrenteMinimaAtuacao;
    m_fI2tCorrenteMinimaAtuacao = c.m_fI2tCorrenteMinimaAtuacao;
    m_fLimiarAtuacaoMagnetica = c.m_fLimiarAtuacaoMagnetica;
    m_fI2tTermicoLimiarMagnetico = c.m_fI2tTermicoLimiarMagnetico;
    m_fI2tMagneticoLimiarMagnetico = c.m_fI2tMagneticoLimiarMagnetico;
    m_fCorrenteCapacidade = c.m_fCorrenteCapacidade;
    m_fI2tCorrenteCapacidade = c.m_fI2tCorrenteCapacidade;
    m_fCorrenteMinimaAtuacaoMagnetica = c.m_fCorrenteMinimaAtuacaoMagnetica;
}

void CDisjuntor_corrente_nominal::GetValues(CDisjuntor_corrente& c) const
{
    // Narrowed to short; the "####" mask keeps it at no more than 9999, well within range.
    c.m_nCorrenteNominal = static_cast<short>(m_nCorrenteNominal);
    c.m_fCorrenteT5s = m_fCorrenteT5s;
    c.m_fCorrenteRuptura = m_fCorrenteRuptura;
    c.m_fAlfa = m_fAlfa;
    c.m_fCorrenteMinimaAtuacao = m_fCorrenteMinimaAtuacao;
    c.m_fI2tCorrenteMinimaAtuacao = m_fI2tCorrenteMinimaAtuacao;
    c.m_fLimiarAtuacaoMagnetica = m_fLimiarAtuacaoMagnetica;
    c.m_fI2tTermicoLimiarMagnetico = m_fI2tTermicoLimiarMagnetico;
    c.m_fI2tMagneticoLimiarMagnetico = m_fI2tMagneticoLimiarMagnetico;
    c.m_fCorrenteCapacidade = m_fCorrenteCapacidade;
    c.m_fI2tCorrenteCapacidade = m_fI2tCorrenteCapacidade;
    c.m_fCorrenteMinimaAtuacaoMagnetica = m_fCorrenteMinimaAtuacaoMagnetica;
}

void CDisjuntor_corrente_nominal::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CORRENTE_NOMINAL, m_correnteNominal);
    DDX_Control(pDX, IDC_CORRENTE_T5S, m_correnteT5s);
    DDX_Control(pDX, IDC_CORRENTE_RUPTURA, m_correnteRuptura);
    DDX_Control(pDX, IDC_ALFA, m_alfa);
    DDX_Control(pDX, IDC_CORRENTE_MINIMA_ATUACAO, m_correnteMinimaAtuacao);
    for (int i = 0; i < 7; ++i)
        DDX_Control(pDX, kMagneticIds[i], m_magneticos[i]);
    DDX_Control(pDX, IDOK, m_ok);
}

int CDisjuntor_corrente_nominal::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_correnteNominal.SetMask("####");
    m_correnteT5s.SetMask("#####");
    m_correnteRuptura.SetMask("#######");
    m_alfa.SetMask("#.###");
    m_correnteMinimaAtuacao.SetMask("#########");
    for (CEditColor& e : m_magneticos)
        e.SetMask("#######.#");

    m_correnteNominal.SetValue(static_cast<float>(m_nCorrenteNominal));
    m_correnteT5s.SetValue(m_fCorrenteT5s);
    m_correnteRuptura.SetValue(m_fCorrenteRuptura);
    m_alfa.SetValue(m_fAlfa);
    m_correnteMinimaAtuacao.SetValue(m_fCorrenteMinimaAtuacao);
    const float magneticos[7] = {m_fI2tCorrenteMinimaAtuacao,    m_fLimiarAtuacaoMagnetica,
                                 m_fI2tTermicoLimiarMagnetico,   m_fI2tMagneticoLimiarMagnetico,
                                 m_fCorrenteCapacidade,          m_fI2tCorrenteCapacidade,
                                 m_fCorrenteMinimaAtuacaoMagnetica};
    for (int i = 0; i < 7; ++i)
        m_magneticos[i].SetValue(magneticos[i]);
    // Only a new rating can set its current, since CDisjuntor finds existing records by that
    // value.
    m_correnteNominal.EnableWindow(m_bNovo);
    UpdateData(FALSE);
    OnChange();
    return TRUE;
}

void CDisjuntor_corrente_nominal::OnChange()
{
    // Edit notifications can arrive before DoDataExchange has attached m_ok; until then nothing is
    // checked.
    if (!m_ok.IsCreated())
        return;  // a value set before the controls were attached
    // A minimum operating current above 0 is what turns the magnetic data on.
    const bool magnetico = m_correnteMinimaAtuacao.GetValue() > 0;
    bool ok = true;
    // These four must each be above 0; any one at 0 or less is marked invalid and disables OK.
    for (CEditColor* e : {&m_correnteNominal, &m_correnteT5s, &m_correnteRuptura, &m_alfa}) {
        const bool valid = e->GetValue() > 0;
        SetProtdevValidity(*e, valid);
        ok = ok && valid;
    }
    // May be 0, so only a negative value is marked; it never disables OK by itself.
    SetProtdevValidity(m_correnteMinimaAtuacao, m_correnteMinimaAtuacao.GetValue() >= 0);
    for (CEditColor& e : m_magneticos) {
        const bool above = e.GetValue() > 0;
        // With minimum current 0 the fields show as valid, are disabled and do not affect OK; with
        // 120 every one of them must be above 0.
        SetProtdevValidity(e, above || !magnetico);
        e.EnableWindow(magnetico);
        if (magnetico)
            ok = ok && above;
    }
    m_ok.EnableWindow(ok);
}

void CDisjuntor_corrente_nominal::OnOK()
{
    UpdateData(TRUE);
    // The field's float is truncated, so a shown 63.0 gives 63.
    m_nCorrenteNominal = static_cast<int>(m_correnteNominal.GetValue());
    m_fCorrenteT5s = m_correnteT5s.GetValue();
    m_fCorrenteRuptura = m_correnteRuptura.GetValue();
    m_fAlfa = m_alfa.GetValue();
    m_fCorrenteMinimaAtuacao = m_correnteMinimaAtuacao.GetValue();
    float* magneticos[7] = {&m_fI2tCorrenteMinimaAtuacao,    &m_fLimiarAtuacaoMagnetica,
                            &m_fI2tTermicoLimiarMagnetico,   &m_fI2tMagneticoLimiarMagnetico,
                            &m_fCorrenteCapacidade,          &m_fI2tCorrenteCapacidade,
                            &m_fCorrenteMinimaAtuacaoMagnetica};
    // Without a minimum operating current the breaker has no magnetic data, whatever the fields show.
    for (int i = 0; i < 7; ++i)
        *magneticos[i] = m_fCorrenteMinimaAtuacao > 0 ? m_magneticos[i].GetValue() : 0.0f;

    // Only a new rating is checked, because a changed one cannot alter its current.
    if (m_bNovo && m_pCorrentes) {
        for (const CDisjuntor_corrente& c : *m_pCorrentes) {
            if (c.m_nCorrenteNominal == m_nCorrenteNominal) {
                MessageBox(kCorrenteJaCadastrada, kAtencao, MB_OK | MB_ICONERROR);
                // Zeroing the current is what keeps the dialog open at the check below; the field
                // still shows the typed value.
                m_nCorrenteNominal = 0;
                break;
            }
        }
    }
    if (m_nCorrenteNominal > 0)
        EndDialog(IDOK);
}

}  // namespace protdev
