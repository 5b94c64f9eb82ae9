/*
 * Shows one question of tabela_selecao and its choices. OnInitDialog queries the caller's column
 * for the rows of m_nTabelaSelecaoCodigo in sequence order. It puts the first row's text in the
 * question label and the others in the list, then preselects the line the subclass's LinhaInicial
 * gives. OK is enabled only while a line is selected, and OnOK turns the 0-based selection into
 * the 1-based m_nLinhaEscolhida.
 */
#include "SelecaoDadosComum.h"

#include "DaoException.h"
#include "DaoRecordsetManual.h"
#include "DialogosBase.h"
#include "ErrorReporter.h"
#include "SqlValue.h"

namespace zeldlg {

using namespace ids;

namespace {

DialogTemplate MakeSelecaoDados()
{
    DialogTemplate t{IDD_SELECAO_DADOS, "Seleção de dados", {}};
    t.width = 338;
    t.height = 167;
    auto& c = t.controls;
    c.push_back(Label("", 0, 0, IDC_SELECAO_PERGUNTA));
    c.push_back(ListBox(IDC_SELECAO_LISTA, 1, 0).Width(70).Height(8).Style(tmpl::Expand));
    c.push_back(OkButton());
    c.push_back(CancelButton());
    return t;
}

// Built once on first use and kept for the program's life, so each dialog's template outlives it.
const DialogTemplate& SelecaoDadosTemplate()
{
    static const DialogTemplate t = MakeSelecaoDados();
    return t;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSelecaoDadosComum, CDialog)
    ON_LBN_SELCHANGE(IDC_SELECAO_LISTA, OnSelchangeLista)
END_MESSAGE_MAP()

CSelecaoDadosComum::CSelecaoDadosComum(const char* coluna, CWnd* pParent)
    : CDialog(SelecaoDadosTemplate(), pParent), m_coluna(coluna)
{
}

void CSelecaoDadosComum::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SELECAO_LISTA, m_lista);
    DDX_Text(pDX, IDC_SELECAO_PERGUNTA, m_strPergunta);
}

int CSelecaoDadosComum::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateData(TRUE);
    try {
        CDaoRecordsetManual rs(&Referencia(), dbOpenSnapshot,
                               FormatC("SELECT %s FROM tabela_selecao WHERE tabela_selecao_codigo=%i ORDER BY "
                                       "tabela_selecao_sequencial",
                                       m_coluna, static_cast<int>(m_nTabelaSelecaoCodigo))
                                   .c_str());
        bool primeira = true;
        // The first row is the question, not a choice, so list index 0 holds the second row.
        for (; !rs.IsEOF(); rs.MoveNext()) {
            std::string texto;
            rs.GetFieldString(m_coluna, texto);
            if (primeira)
                m_strPergunta = texto;
            else
                m_lista.AddString(texto);
            primeira = false;
        }
    } catch (CDaoException& e) {
        ReportError("CSelecao_dados::OnInitDialog", &e);
    }
    // Called after loading so that the subclass can pick a line that exists. A value of -1 leaves
    // no line selected, and OnSelchangeLista then disables OK.
    m_lista.SetCurSel(LinhaInicial());
    UpdateData(FALSE);
    OnSelchangeLista();
    return TRUE;
}

void CSelecaoDadosComum::OnSelchangeLista()
{
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(m_lista.GetCurSel() != LB_ERR);
}

void CSelecaoDadosComum::OnOK()
{
    UpdateData(TRUE);
    const int sel = m_lista.GetCurSel();
    if (sel == LB_ERR)
        return;  // no answer to give: the dialog stays until a line is chosen or it is cancelled
    m_nLinhaEscolhida = static_cast<BYTE>(sel + 1);
    EndDialog(IDOK);
}

}  // namespace zeldlg
