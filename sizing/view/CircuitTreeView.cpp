/*
 * Builds and keeps the tree control of a project's circuits. OnInitialUpdate installs the image
 * list and adds the root. It then loads the circuits depth first from the document's database
 * through the program's LerFilhos, and each item holds its circuit's key as item data. The enable
 * handlers judge each command only by the selected item's depth in the tree and the application's
 * clipboard flag. Double-click and the context menu route into the command handlers, and OnDestroy
 * releases the image list.
 */
#include "CircuitTreeView.h"

#include "SizingCommands.h"
#include "SizingShared.h"

#include "DaoDatabase.h"
#include "DaoException.h"
#include "Document.h"
#include "ErrorReporter.h"
#include "Utf8.h"

namespace {

// The insertion buffer held 51 characters with its terminator.
constexpr int kTextoMaximo = 50;

}  // namespace

// The project's Calcular and Imprimir share OnUpdateProjeto. Every circuit command except include,
// copy and paste shares OnUpdateCircuito. Include and project data have no enable handler.
BEGIN_MESSAGE_MAP(CCircuitTreeView, CTreeView)
    ON_COMMAND(ID_PROJETO_DADOS, OnProjetoDados)
    ON_COMMAND(ID_PROJETO_CALCULAR, OnProjetoCalcular)
    ON_UPDATE_COMMAND_UI(ID_PROJETO_CALCULAR, OnUpdateProjeto)
    ON_COMMAND(ID_PROJETO_IMPRIMIR, OnProjetoImprimir)
    ON_UPDATE_COMMAND_UI(ID_PROJETO_IMPRIMIR, OnUpdateProjeto)
    ON_COMMAND(ID_CIRCUITO_INCLUIR, OnCircuitoIncluir)
    ON_COMMAND(ID_CIRCUITO_CARACTERISTICAS, OnCircuitoCaracteristicas)
    ON_UPDATE_COMMAND_UI(ID_CIRCUITO_CARACTERISTICAS, OnUpdateCircuito)
    ON_COMMAND(ID_CIRCUITO_DIMENSIONAMENTO_ECONOMICO, OnCircuitoDimensionamentoEconomico)
    ON_UPDATE_COMMAND_UI(ID_CIRCUITO_DIMENSIONAMENTO_ECONOMICO, OnUpdateCircuito)
    ON_COMMAND(ID_CIRCUITO_EXCLUIR, OnCircuitoExcluir)
    ON_UPDATE_COMMAND_UI(ID_CIRCUITO_EXCLUIR, OnUpdateCircuito)
    ON_COMMAND(ID_CIRCUITO_COPIAR, OnCircuitoCopiar)
    ON_UPDATE_COMMAND_UI(ID_CIRCUITO_COPIAR, OnUpdateCircuitoCopiar)
    ON_COMMAND(ID_CIRCUITO_COLAR, OnCircuitoColar)
    ON_UPDATE_COMMAND_UI(ID_CIRCUITO_COLAR, OnUpdateCircuitoColar)
    ON_COMMAND(ID_CIRCUITO_CALCULAR, OnCircuitoCalcular)
    ON_UPDATE_COMMAND_UI(ID_CIRCUITO_CALCULAR, OnUpdateCircuito)
    ON_COMMAND(ID_CIRCUITO_IMPRIMIR, OnCircuitoImprimir)
    ON_UPDATE_COMMAND_UI(ID_CIRCUITO_IMPRIMIR, OnUpdateCircuito)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblclk)
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCircuitTreeView::CCircuitTreeView(const CircuitTreeTraits& traits) : m_traits(traits) {}

CCircuitTreeView::~CCircuitTreeView()
{
    // Deleting null does nothing; OnDestroy nulls the pointer after freeing it, so the list is
    // never freed twice.
    delete m_pImageList;
}

int CCircuitTreeView::Create(UINT dwStyle)
{
    // The caller's styles are kept, and buttons, lines and lines at the root are always added.
    return CTreeView::Create(dwStyle | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
}

CProjectDocument* CCircuitTreeView::Documento() const
{
    // Null when the view's document is not a CProjectDocument, so every caller checks it.
    return dynamic_cast<CProjectDocument*>(CView::GetDocument());
}

CDaoDatabase* CCircuitTreeView::Database() const
{
    CProjectDocument* doc = Documento();
    return doc ? doc->m_pDatabase : nullptr;
}

void CCircuitTreeView::MarcarModificado()
{
    if (CProjectDocument* doc = Documento())
        doc->SetModifiedFlag(true);
}

std::string CCircuitTreeView::Local(const char* metodo) const
{
    return std::string(m_traits.classe) + "::" + metodo;
}

void CCircuitTreeView::OnInitialUpdate()
{
    CTreeView::OnInitialUpdate();
    CTreeCtrl& tree = GetTreeCtrl();
    // A list is created only when the control has none, so a repeated initial update keeps the one
    // already set. It uses 16-pixel images, grows by 3 and masks white.
    if (!tree.GetImageList(TVSIL_NORMAL)) {
        m_pImageList = new CImageList;
        m_pImageList->Create(IDB_ARVORE, 16, 3, 0xFFFFFF);
        tree.SetImageList(m_pImageList, TVSIL_NORMAL);
    }
    // The tree is rebuilt from nothing. The root holds key 0, which is also the parent key
    // LerFilhos takes for the top-level circuits.
    tree.DeleteAllItems();
    HTREEITEM raiz = InserirItem(TVI_ROOT, "Origem", IMAGEM_ORIGEM, 0);
    Carregar_arvore(0, raiz);
    tree.Expand(raiz, TVE_EXPAND);
    tree.SelectItem(raiz);
    // A fresh load clears the clipboard flag, so paste stays disabled until the next copy.
    if (CSizingAppBase* app = SizingApp()) {
        app->m_bClipboardHasCircuit = 0;
        app->FreeSplash();
    }
}

short CCircuitTreeView::GetItemSequencial(HTREEITEM hItem) const
{
    const CTreeCtrl& tree = GetTreeCtrl();
    if (!hItem)
        hItem = tree.GetSelectedItem();
    if (!hItem)
        return 0;
    // Item data holds the key as an unsigned 16-bit value, and this cast restores negative keys:
    // data 65535 gives -1.
    return static_cast<short>(tree.GetItemData(hItem));
}

HTREEITEM CCircuitTreeView::InserirItem(HTREEITEM hParent, const std::string& text, int image, short data)
{
    // The text is cut to kTextoMaximo characters. The key passes through unsigned short, so a
    // negative key is stored as a positive LPARAM below 65536 instead of being sign-extended.
    return GetTreeCtrl().InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                    zel::utf8::Sub(text, 0, kTextoMaximo), image, image, 0, 0,
                                    static_cast<LPARAM>(static_cast<unsigned short>(data)), hParent, TVI_LAST);
}

void CCircuitTreeView::Carregar_arvore(short pai, HTREEITEM hParent)
{
    // The starting circuit counts as visited, so a loop back to it is caught. The root's 0 is not
    // a circuit key and is left out.
    std::set<short> visitados;
    if (pai != 0)
        visitados.insert(pai);
    bool ciclo = false;
    CarregarFilhos(pai, hParent, visitados, ciclo);
}

void CCircuitTreeView::CarregarFilhos(short pai, HTREEITEM hParent, std::set<short>& visitados,
                                      bool& cicloRelatado)
{
    CDaoDatabase* db = Database();
    if (!db)
        return;
    std::vector<ItemCircuito> filhos;
    try {
        // A failed read is reported and leaves this branch without children; items already
        // inserted elsewhere stay.
        filhos = LerFilhos(*db, pai);
    } catch (CDaoException& e) {
        ReportError(Local("Carregar_arvore").c_str(), &e);
        return;
    }
    for (const ItemCircuito& f : filhos) {
        // The set is shared by the whole load, so a key met a second time fails here. That happens
        // with a cycle or with a circuit listed under two parents. The repeat is skipped and its
        // siblings still load.
        if (!visitados.insert(f.sequencial).second) {
            // A damaged file can link circuits into a loop: that is a data error, reported once.
            if (!cicloRelatado) {
                // The exception is built only to carry the message to ReportError; it is never
                // thrown.
                const CDaoException ciclo(3049, "DAO.Database",
                                          "O projeto '" + db->GetDisplayName() + "' está danificado: o circuito " +
                                              f.codigo + " aparece mais de uma vez na árvore (circuitos em ciclo).");
                ReportError(Local("Carregar_arvore").c_str(), &ciclo);
            }
            cicloRelatado = true;
            continue;
        }
        HTREEITEM item = InserirItem(hParent, f.codigo, f.imagem, f.sequencial);
        // Recurses before the next sibling, so each child's whole subtree is loaded first. Depth
        // is bounded because each key is entered at most once.
        CarregarFilhos(f.sequencial, item, visitados, cicloRelatado);
    }
}

// --- Enabling ---------------------------------------------------------------------------------------------

bool CCircuitTreeView::CircuitoSelecionado() const
{
    const CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM item = tree.GetSelectedItem();
    // A circuit is any selected item with a parent; the root is the only item without one.
    return item && tree.GetParentItem(item);
}

bool CCircuitTreeView::CircuitoTopoSelecionado() const
{
    const CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM item = tree.GetSelectedItem();
    HTREEITEM pai = item ? tree.GetParentItem(item) : nullptr;
    // Top-level means the item's parent is the root, that is, the parent itself has no parent.
    return pai && !tree.GetParentItem(pai);
}

bool CCircuitTreeView::RaizTemFilhos() const
{
    const CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM raiz = tree.GetRootItem();
    // The project commands need at least one circuit under the root.
    return raiz && tree.GetChildItem(raiz);
}

void CCircuitTreeView::OnUpdateProjeto(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(RaizTemFilhos());
}

void CCircuitTreeView::OnUpdateCircuito(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CircuitoSelecionado());
}

void CCircuitTreeView::OnUpdateCircuitoCopiar(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CircuitoTopoSelecionado());
}

void CCircuitTreeView::OnUpdateCircuitoColar(CCmdUI* pCmdUI)
{
    const CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM item = tree.GetSelectedItem();
    const CSizingAppBase* app = SizingApp();
    // Paste is enabled only on the root and only while the application's clipboard flag is set.
    pCmdUI->Enable(item && !tree.GetParentItem(item) && app && app->m_bClipboardHasCircuit);
}

void CCircuitTreeView::OnContextMenu(CWnd* pWnd, CPoint point)
{
    CMenu menu;
    // Shows submenu 1 of the document menu. A menu that fails to load, or a missing submenu, shows
    // nothing.
    if (!menu.LoadMenu(IDR_PROJETOTYPE))
        return;
    if (CMenu* popup = menu.GetSubMenu(1))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, pWnd ? pWnd : this);
    menu.DestroyMenu();
}

void CCircuitTreeView::OnDblclk(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    // On a circuit this edits it; on the root it opens the project data; with nothing selected it
    // does nothing.
    if (CircuitoSelecionado())
        OnCircuitoCaracteristicas();
    else if (GetTreeCtrl().GetSelectedItem())
        OnProjetoDados();
    if (pResult)
        *pResult = 0;
}

void CCircuitTreeView::OnDestroy()
{
    CTreeCtrl& tree = GetTreeCtrl();
    // The list is detached from the control before its images are destroyed. The owned object is
    // then freed and nulled, so the destructor does not free it again.
    if (CImageList* list = tree.GetImageList(TVSIL_NORMAL)) {
        tree.SetImageList(nullptr, TVSIL_NORMAL);
        list->DeleteImageList();
    }
    delete m_pImageList;
    m_pImageList = nullptr;
}

CCircuitTreeView* GetActiveCircuitView()
{
    CWinApp* app = AfxGetApp();
    auto* frame = app ? dynamic_cast<CMDIFrameWnd*>(app->m_pMainWnd) : nullptr;
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    // Null when there is no application, the main window is not an MDI frame, no child is active,
    // or its active view is not a circuit tree.
    return child ? dynamic_cast<CCircuitTreeView*>(child->GetActiveView()) : nullptr;
}
