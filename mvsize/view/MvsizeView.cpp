/*
 * Supplies the medium-voltage parts of the shared circuit tree view: the traits handed to the base
 * constructor, the query that reads a parent's child circuits, the image chosen for each circuit
 * and the sizing of one circuit by the medium-voltage engine. LerFilhos and Atualiza_icone both
 * pick the image through ImagemCircuito, so a circuit whose design current is null or not above
 * zero shows the same image whether the tree is being filled or one item is refreshed. After an
 * include or an edit, the selected item's image is read again from the database.
 */
#include "MvsizeView.h"

#include "MvsizeDoc.h"

// Both engines name their class CCalculo: the medium-voltage one, by its path.
#include "CalculoMt.h"
#include "DaoDatabase.h"
#include "DaoException.h"
#include "DaoRecordsetManual.h"
#include "ErrorReporter.h"
#include "SqlValue.h"

#include <memory>

namespace mvsize {

namespace {

// The rows that belong to a circuit besides its own: its stored answers (Mvsize has no loads or motors).
constexpr const char* kTabelasDependentes[] = {"circuito_x_tabela_selecao"};

// A namespace-scope constant, so it exists for the whole run whatever the base view keeps of it;
// the constructor hands it to CCircuitTreeView.
const CircuitTreeTraits kMvsize{"CMvsizeView", CMvsizeView::kTituloRelatorio, IMAGEM_SEM_CORRENTE, IMAGEM_ORIGEM,
                                kTabelasDependentes};

}  // namespace

// Only a strictly positive current counts: 12.5 gives IMAGEM_COM_CORRENTE (1), while 0 or -3 gives
// IMAGEM_SEM_CORRENTE (2).
int ImagemCircuito(float corrente_projeto)
{
    return corrente_projeto > 0 ? IMAGEM_COM_CORRENTE : IMAGEM_SEM_CORRENTE;
}

MvsizeDialogEntries& MvsizeDialogs()
{
    // One set of entries for the whole program, default-constructed on the first call; Dialogos
    // returns this same object to every view.
    static MvsizeDialogEntries entries;
    return entries;
}

CMvsizeView::CMvsizeView() : CCircuitTreeView(kMvsize) {}

CMvsizeDoc* CMvsizeView::GetDocument() const
{
    // Null when the attached document is not a CMvsizeDoc.
    return dynamic_cast<CMvsizeDoc*>(CView::GetDocument());
}

void CMvsizeView::OnInitialUpdate()
{
    // The tree's background is erased white whatever the desktop's theme.
    SetBackgroundColor(0xFFFFFF);
    CCircuitTreeView::OnInitialUpdate();
}

std::vector<CCircuitTreeView::ItemCircuito> CMvsizeView::LerFilhos(CDaoDatabase& db, short pai)
{
    // A parent of 0 selects the root circuits, whose parent column is NULL; any other value, say
    // 7, becomes "...circuito_sequencial_pai=7".
    const std::string sql = pai == 0 ? std::string("SELECT * FROM circuito WHERE circuito_sequencial_pai is NULL")
                                     : FormatC("SELECT * FROM circuito WHERE circuito_sequencial_pai=%i", pai);
    CDaoRecordsetManual rs(&db, dbOpenSnapshot, sql.c_str());
    std::vector<ItemCircuito> itens;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        ItemCircuito item;
        float corrente = 0;
        rs.GetFieldShort("circuito_sequencial", item.sequencial);
        rs.GetFieldString("circuito_codigo", item.codigo);
        // A null design current leaves corrente at 0, which gives the no-current image.
        if (!rs.GetFieldValue("circuito_corrente_projeto").IsNull())
            rs.GetFieldFloat("circuito_corrente_projeto", corrente);
        item.imagem = ImagemCircuito(corrente);
        itens.push_back(item);
    }
    return itens;
}

void CMvsizeView::Atualiza_icone()
{
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM item = tree.GetSelectedItem();
    CDaoDatabase* db = Database();
    // With no selected item or no database the item's image is left as it was.
    if (!item || !db)
        return;
    int imagem = IMAGEM_SEM_CORRENTE;
    try {
        CDaoRecordsetManual rs(
            db, dbOpenSnapshot,
            FormatC("SELECT circuito_corrente_projeto FROM circuito WHERE circuito_sequencial=%i",
                    GetItemSequencial(item))
                .c_str());
        float corrente = 0;
        // A missing row or a null current keeps corrente at 0, so the item gets the no-current
        // image.
        if (!rs.IsEOF() && !rs.GetFieldValue("circuito_corrente_projeto").IsNull())
            rs.GetFieldFloat("circuito_corrente_projeto", corrente);
        imagem = ImagemCircuito(corrente);
    } catch (CDaoException& e) {
        ReportError("CMvsizeView::Atualiza_icone", &e);
    }
    // Reached after a reported database error too, so the item then shows the no-current image.
    tree.SetItemImage(item, imagem, imagem);
}

CalculoCircuito CMvsizeView::DimensionarCircuito(short sequencial)
{
    // The engine is freed on return; only its success flag, code and error text are copied into
    // the result.
    auto calculo = std::make_unique<CCalculo>(sequencial);
    CalculoCircuito r;
    r.ok = calculo->Calcular();
    r.codigo = calculo->m_strCodigo;
    r.erro = calculo->m_strErro;
    // No report flag in Mvsize: a sized circuit is always reported.
    return r;
}

void CMvsizeView::DepoisDeIncluir(const CaracteristicasResposta& /*resposta*/)
{
    // The answer is not read; only the icon of the item now selected is refreshed.
    Atualiza_icone();
}

}  // namespace mvsize
