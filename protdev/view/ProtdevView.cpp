/*
 * Fills a tree control from the device library and runs the dialogs that add, change and delete
 * breakers and fuses. OnAtualizar rebuilds the whole tree: fuses (voltage 0) hang under the fuse
 * root, and breakers hang under one node per voltage; each device item carries its one-byte code
 * as item data. NivelSelecionado turns the selected item's depth into the device kind (2 fuse, 3
 * breaker), and the update handlers, the double click and the context menu all branch on it. A
 * dialog closed with IDOK, and every delete attempt, triggers a full rebuild, which leaves the
 * breakers root selected.
 */
#include "ProtdevView.h"

#include "Disjuntor.h"
#include "Fusivel.h"
#include "ProtdevApp.h"
#include "Splash.h"
#include "resource.h"

#include "AppContext.h"
#include "DaoDatabase.h"
#include "DaoException.h"
#include "DialogRunner.h"
#include "Document.h"
#include "SqlValue.h"
#include "Utf8.h"

namespace protdev {

namespace {

// These indexes follow the order of the three 16-pixel images in the IDB_TREE strip: breaker,
// fuse, voltage.
enum Imagem { kImagemDisjuntor = 0, kImagemFusivel = 1, kImagemTensao = 2 };

// The insertion buffer held 51 characters with its terminator.
constexpr int kTextoMaximo = 50;

}  // namespace

BEGIN_MESSAGE_MAP(CProtdevView, CTreeView)
    ON_COMMAND(ID_DISJUNTOR_INCLUIR, OnDisjuntorIncluir)
    ON_COMMAND(ID_DISJUNTOR_ALTERAR, OnDisjuntorAlterar)
    ON_COMMAND(ID_FUSIVEL_INCLUIR, OnFusivelIncluir)
    ON_COMMAND(ID_FUSIVEL_ALTERAR, OnFusivelAlterar)
    ON_COMMAND(ID_DISPOSITIVO_EXCLUIR, OnDispositivoExcluir)
    ON_UPDATE_COMMAND_UI(ID_DISPOSITIVO_EXCLUIR, OnUpdateDispositivoExcluir)
    ON_UPDATE_COMMAND_UI(ID_DISJUNTOR_ALTERAR, OnUpdateDisjuntorAlterar)
    ON_UPDATE_COMMAND_UI(ID_FUSIVEL_ALTERAR, OnUpdateFusivelAlterar)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblclk)
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CProtdevView::CProtdevView() = default;

CProtdevView::~CProtdevView()
{
    // OnDestroy nulls the pointer after deleting it, so this delete does nothing once the window
    // is gone.
    delete m_pImageList;
}

int CProtdevView::Create(UINT dwStyle)
{
    // The caller's styles are kept; buttons and lines, including lines at the roots, are always
    // added.
    return CTreeView::Create(dwStyle | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
}

void CProtdevView::OnInitialUpdate()
{
    CTreeView::OnInitialUpdate();
    CTreeCtrl& tree = GetTreeCtrl();
    // The list is made only when the control has none, so a second initial update keeps the
    // existing list.
    if (!tree.GetImageList(TVSIL_NORMAL)) {
        m_pImageList = new CImageList;
        // 16-pixel-wide images, with white as the mask colour to match the white background the
        // strip is drawn on.
        m_pImageList->Create(IDB_TREE, 16, 3, 0xFFFFFF);
        tree.SetImageList(m_pImageList, TVSIL_NORMAL);
    }
    if (CDocument* doc = GetDocument())
        doc->SetTitle("Dispositivos de proteção de baixa tensão");
    // The tree is filled before the splash is closed, so the splash stays up while the library is
    // read.
    OnAtualizar();
    CloseSplash();
}

HTREEITEM CProtdevView::InserirItem(const std::string& text, int image, LPARAM data, HTREEITEM parent)
{
    // The label is cut with zel::utf8::Sub at kTextoMaximo; the same image serves as the normal
    // and selected image, and data goes into the item's lParam.
    return GetTreeCtrl().InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                    zel::utf8::Sub(text, 0, kTextoMaximo), image, image, 0, 0, data, parent,
                                    TVI_LAST);
}

void CProtdevView::OnAtualizar()
{
    CTreeCtrl& tree = GetTreeCtrl();
    tree.DeleteAllItems();
    // The breakers root is created and selected first; both roots carry data 0.
    HTREEITEM disjuntores = InserirItem("Disjuntores", kImagemDisjuntor, 0, TVI_ROOT);
    tree.SelectItem(disjuntores);
    HTREEITEM fusiveis = InserirItem("Fusiveis", kImagemFusivel, 0, TVI_ROOT);
    // A library that could not be opened was reported at start-up; there is nothing to list.
    if (!ProtdevLibraryOpen())
        return;
    try {
        // Rows are used in the order the query returns them. A voltage node is made for each run
        // of consecutive rows with the same nonzero voltage. For example, voltages 220, 220, 380
        // give a 220 v node with two breakers and a 380 v node with one. A row with voltage 0 goes
        // under the fuse root wherever it falls.
        CDaoRecordsetManual rs(ProtdevDatabase(), dbOpenSnapshot, devlib::kSelectTree);
        while (!rs.IsEOF()) {
            short tensao = 0;
            BYTE codigo = 0;
            std::string descricao;
            rs.GetFieldShort("dispositivo_protecao_tensao", tensao);
            if (tensao == 0) {
                rs.GetFieldByte("dispositivo_protecao_codigo", codigo);
                rs.GetFieldString("dispositivo_protecao_descricao", descricao);
                InserirItem(descricao, kImagemFusivel, codigo, fusiveis);
                rs.MoveNext();
                continue;
            }
            // Label such as "220 v".
            HTREEITEM no = InserirItem(FormatC("%i v", static_cast<int>(tensao)), kImagemTensao, 0, disjuntores);
            short tensaoNo = tensao;
            // The voltage is read again only when another row exists. The inner loop therefore
            // stops on the first row of a different voltage without using it, and the outer loop
            // handles that row.
            while (!rs.IsEOF() && tensao == tensaoNo) {
                rs.GetFieldByte("dispositivo_protecao_codigo", codigo);
                rs.GetFieldString("dispositivo_protecao_descricao", descricao);
                InserirItem(descricao, kImagemDisjuntor, codigo, no);
                rs.MoveNext();
                if (!rs.IsEOF())
                    rs.GetFieldShort("dispositivo_protecao_tensao", tensao);
            }
        }
    } catch (CDaoException& e) {
        // A failure leaves whatever items were already inserted.
        CProtdevApp::ReportError("CProtdevView::OnAtualizar", &e);
    }
}

BYTE CProtdevView::CodigoItem(HTREEITEM hItem) const
{
    // Only the low byte of the item data is used; roots and voltage nodes hold 0.
    return static_cast<BYTE>(GetTreeCtrl().GetItemData(hItem) & 0xFF);
}

BYTE CProtdevView::NivelSelecionado() const
{
    const CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM item = tree.GetSelectedItem();
    // Roots and voltage nodes with breakers have children, so they give 0. OnAtualizar creates
    // voltage nodes only for a row it then inserts, so a childless depth-2 item is a fuse.
    if (!item || tree.ItemHasChildren(item))
        return 0;
    BYTE nivel = 0;
    // The loop counts the selected item and each ancestor. A fuse → fuse root gives 2; a breaker →
    // voltage node → breakers root gives 3.
    for (; item; item = tree.GetParentItem(item))
        ++nivel;
    return nivel;
}

void CProtdevView::OnDisjuntorIncluir()
{
    CWaitCursor wait;
    CDisjuntor dlg;
    // A new device, so no code is set.
    dlg.m_bNovo = TRUE;
    if (dlg.DoModal() == IDOK)
        OnAtualizar();
}

// The depth is not checked here; the update handler and OnDblclk allow this only for a breaker.
void CProtdevView::OnDisjuntorAlterar()
{
    CWaitCursor wait;
    HTREEITEM item = GetTreeCtrl().GetSelectedItem();
    if (!item)
        return;
    CDisjuntor dlg;
    // The dialog loads the device by the code the item holds.
    dlg.m_codigo = CodigoItem(item);
    dlg.m_bNovo = FALSE;
    if (dlg.DoModal() == IDOK)
        OnAtualizar();
}

void CProtdevView::OnFusivelIncluir()
{
    CWaitCursor wait;
    CFusivel dlg;
    dlg.m_bNovo = TRUE;
    if (dlg.DoModal() == IDOK)
        OnAtualizar();
}

// As with breakers, the update handler and OnDblclk restrict this to a fuse item.
void CProtdevView::OnFusivelAlterar()
{
    CWaitCursor wait;
    HTREEITEM item = GetTreeCtrl().GetSelectedItem();
    if (!item)
        return;
    CFusivel dlg;
    dlg.m_codigo = CodigoItem(item);
    dlg.m_bNovo = FALSE;
    if (dlg.DoModal() == IDOK)
        OnAtualizar();
}

void CProtdevView::OnDispositivoExcluir()
{
    CWaitCursor wait;
    const CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM item = tree.GetSelectedItem();
    if (!item)
        return;
    const std::string texto = tree.GetItemText(item);
    // The item's text names the device in the confirmation; any answer other than Yes leaves it
    // untouched.
    if (AfxMessageBox(FormatC("Confirma exclusão do dispositivo de proteção %s ?", texto.c_str()),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    try {
        // The device is deleted by its code in the library.
        devlib::DeleteDevice(ProtdevLibrary(), CodigoItem(item));
    } catch (CDaoException& e) {
        CProtdevApp::ReportError("CProtdevView::OnDispositivoExcluir", &e);
    }
    // The rebuild runs whether or not the delete succeeded.
    OnAtualizar();
}

void CProtdevView::OnUpdateDispositivoExcluir(CCmdUI* pCmdUI)
{
    const BYTE nivel = NivelSelecionado();
    // Deleting works on either device kind, so it is enabled at depth 2 or 3.
    pCmdUI->Enable(nivel == 2 || nivel == 3);
}

void CProtdevView::OnUpdateDisjuntorAlterar(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(NivelSelecionado() == 3);
}

void CProtdevView::OnUpdateFusivelAlterar(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(NivelSelecionado() == 2);
}

// A double click on a device opens its change dialog; other items do nothing.
void CProtdevView::OnDblclk(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    switch (NivelSelecionado()) {
    case 2:
        OnFusivelAlterar();
        break;
    case 3:
        OnDisjuntorAlterar();
        break;
    default:
        break;
    }
    if (pResult)
        *pResult = 0;
}

void CProtdevView::OnContextMenu(CWnd* pWnd, CPoint point)
{
    int submenu = -1;
    switch (NivelSelecionado()) {
    case 2:
        submenu = 2;  // "&Fusível"
        break;
    case 3:
        submenu = 1;  // "&Disjuntor"
        break;
    default:
        // Roots and voltage nodes get no menu.
        return;
    }
    CMenu menu;
    // The menu is loaded afresh on each call and freed with the local CMenu.
    if (!menu.LoadMenu(IDR_MAINFRAME))
        return;
    if (CMenu* popup = menu.GetSubMenu(submenu))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, pWnd ? pWnd : this);
}

void CProtdevView::OnDestroy()
{
    CTreeCtrl& tree = GetTreeCtrl();
    // The list is detached from the control before it is deleted, so the tree does not keep a
    // deleted list.
    if (CImageList* list = tree.GetImageList(TVSIL_NORMAL)) {
        tree.SetImageList(nullptr, TVSIL_NORMAL);
        list->DeleteImageList();
    }
    // Cleared so the destructor's delete does nothing.
    delete m_pImageList;
    m_pImageList = nullptr;
}

}  // namespace protdev
