/*
 * Implements the shared half of the circuit characteristics dialog: binding the common controls,
 * the grouping-factor kill-focus handler, helpers the derived cascades use to fill, select, show
 * and paint controls, and deferred reporting of database failures. A FocoEmCurso guard counts
 * running focus handlers in m_nFoco. While that count is above zero, Relatar queues failures
 * instead of showing them. RelatarPendentes shows the queue once the count is back to zero, and
 * OnCancel calls it before closing.
 */
#include "CaracteristicasComum.h"

#include "AppContext.h"
#include "DaoDatabase.h"
#include "DaoException.h"
#include "DaoRecordsetManual.h"
#include "Document.h"
#include "ErrorReporter.h"
#include "SqlValue.h"
#include "ValidityColors.h"

namespace zeldlg {

using namespace ids;

// The shared ids are routed to pure virtual handlers, so each program's overrides receive these
// notifications.
BEGIN_MESSAGE_MAP(CCaracteristicasComum, CDialog)
    ON_CBN_KILLFOCUS(IDC_MANEIRA_INSTALAR, OnKillfocusManeiraInstalar)
    ON_CBN_SETFOCUS(IDC_CABO, OnSetfocusCabo)
    ON_CBN_KILLFOCUS(IDC_CABO, OnKillfocusCabo)
    ON_EN_KILLFOCUS(IDC_NUMERO_CONDUTORES, OnKillfocusNumeroCondutores)
    ON_EN_KILLFOCUS(IDC_FATOR_AGRUPAMENTO, OnKillfocusFatorAgrupamento)
    ON_EN_CHANGE(IDC_CIRCUITO, OnChange)
    ON_EN_CHANGE(IDC_COMPRIMENTO, OnChange)
    ON_EN_CHANGE(IDC_FATOR_AGRUPAMENTO, OnChange)
    ON_CBN_SELCHANGE(IDC_TEMPERATURA, OnChange)
END_MESSAGE_MAP()

CCaracteristicasComum::CCaracteristicasComum(const DialogTemplate& modelo, COLORREF fundoInvalido, CWnd* pParent)
    : CDialog(modelo, pParent), m_fundoInvalido(fundoInvalido)
{
}

CCaracteristicasComum::~CCaracteristicasComum() = default;

void CCaracteristicasComum::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDC_MANEIRA_INSTALAR, m_maneiraInstalar);
    DDX_Control(pDX, IDC_CABO, m_cabo);
    DDX_Control(pDX, IDC_COMPRIMENTO, m_comprimento);
    DDX_Control(pDX, IDC_TEMPERATURA, m_temperatura);
    DDX_Control(pDX, IDC_FATOR_AGRUPAMENTO, m_fatorAgrupamento);
    DDX_Control(pDX, IDC_NUMERO_CONDUTORES, m_numeroCondutores);
    DDX_Control(pDX, IDC_CIRCUITO, m_circuito);
    DDX_Text(pDX, IDC_CIRCUITO, m_strCircuitoCodigo);
    // More than 20 characters fails the exchange, and the dialog stays open.
    DDV_MaxChars(pDX, m_strCircuitoCodigo, 20);
}

void CCaracteristicasComum::OnCancel()
{
    // Queued failures are shown before the dialog closes; otherwise they would go with it.
    RelatarPendentes();
    CDialog::OnCancel();
}

void CCaracteristicasComum::AplicarFatorAgrupamento()
{
    // The compare is exact: only a value read as 0 becomes "Autom.", while 0.5 stays as typed.
    if (m_fatorAgrupamento.GetValue() == 0.0f)
        m_fatorAgrupamento.SetWindowText(kAutom);
}

void CCaracteristicasComum::OnKillfocusFatorAgrupamento()
{
    // Counts this handler as a focus handler, so failures met inside it are queued.
    FocoEmCurso adiar(*this);
    UpdateData(TRUE);
    AplicarFatorAgrupamento();
    UpdateData(FALSE);
}

// --- helpers ----------------------------------------------------------------------------------------------

CDaoDatabase* CCaracteristicasComum::Projeto()
{
    CProjectDocument* doc = GetActiveProjectDocument();
    return doc ? doc->m_pDatabase : nullptr;
}

CDaoDatabase* CCaracteristicasComum::Catalogo()
{
    return AppContext().m_pReferenceDb;
}

void CCaracteristicasComum::PreencherPorCodigo(CComboBox& lista, CDaoRecordsetManual& rs, const char* descricao,
                                               const char* codigo)
{
    for (; !rs.IsEOF(); rs.MoveNext()) {
        std::string texto;
        BYTE valor = 0;
        rs.GetFieldString(descricao, texto);
        rs.GetFieldByte(codigo, valor);
        // AddString returns the index where the item landed, which a sorted list may move, so the
        // code stays tied to its own text.
        lista.SetItemData(lista.AddString(texto), valor);
    }
}

void CCaracteristicasComum::PreencherTemperaturas(CComboBox& lista, CDaoRecordsetManual& rs)
{
    for (; !rs.IsEOF(); rs.MoveNext()) {
        BYTE t = 0;
        rs.GetFieldByte("temperatura_ambiente", t);
        // A stored 30 shows as "30".
        lista.AddString(FormatC("%i", static_cast<int>(t)));
    }
}

void CCaracteristicasComum::SelecionarPorCodigo(CComboBox& lista, int codigo, bool primeiro)
{
    // With item data 3 and 5 and codigo 7, no item matches: primeiro selects index 0, otherwise
    // the list is left with no selection.
    for (int i = 0; i < lista.GetCount(); ++i)
        if (static_cast<int>(lista.GetItemData(i)) == codigo) {
            lista.SetCurSel(i);
            return;
        }
    lista.SetCurSel(primeiro && lista.GetCount() > 0 ? 0 : -1);
}

void CCaracteristicasComum::Mostrar(CWnd& w, bool mostrar)
{
    w.ShowWindow(mostrar ? SW_SHOW : SW_HIDE);
}

void CCaracteristicasComum::Mostrar(int id, bool mostrar)
{
    if (CWnd* w = GetDlgItem(id))
        Mostrar(*w, mostrar);
}

void CCaracteristicasComum::Pintar(CEditColor& edit, bool valido) const
{
    SetValidityColors(&edit, valido, zel::ui::kValidBackground, zel::ui::kValidText, m_fundoInvalido,
                      zel::ui::kInvalidText);
}

std::string CCaracteristicasComum::SqlEdicao() const
{
    // For m_nCircuitoSequencial 12, this reads row 12 and counts the rows whose
    // circuito_sequencial_pai is 12.
    return FormatC("SELECT *,(SELECT COUNT(*) FROM circuito WHERE circuito_sequencial_pai=a.circuito_sequencial) "
                   "AS total_filhos FROM circuito a WHERE circuito_sequencial=%i",
                   static_cast<int>(m_nCircuitoSequencial));
}

// --- failures ---------------------------------------------------------------------------------------------

void CCaracteristicasComum::Relatar(const char* local, const CDaoException& e)
{
    if (m_nFoco > 0) {
        // Inside a focus handler the failure waits with its place name, and no message box opens.
        m_pendentes.emplace_back(local, e);
        return;
    }
    ReportError(local, &e);
}

void CCaracteristicasComum::RelatarPendentes()
{
    if (m_nFoco > 0 || m_pendentes.empty())
        return;
    // Moving the queue out empties m_pendentes before any box opens, so a failure queued meanwhile
    // starts a new list.
    auto pendentes = std::move(m_pendentes);
    m_pendentes.clear();
    // One failing database makes every step of a cascade fail: one message, every step in the log.
    for (std::size_t i = 1; i < pendentes.size(); ++i)
        AppendLogLine("ZEL.LOG", ZelLogLine(pendentes[i].first, &pendentes[i].second, ""));
    // With three queued failures, the second and third go to ZEL.LOG and the first is shown.
    ReportError(pendentes.front().first.c_str(), &pendentes.front().second);
}

}  // namespace zeldlg
