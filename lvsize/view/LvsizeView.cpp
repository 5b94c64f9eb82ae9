/*
 * Supplies the Lvsize parts of the shared circuit tree view. LerFilhos reads a parent's child
 * circuits together with their design current and motor count, and ImagemCircuito turns those two
 * values into the tree icon. DimensionarCircuito runs CCalculo for one circuit. After an include,
 * the load, motor and protection-device dialogs run in a chain. The load and motor dialogs refresh
 * the selected item's icon when confirmed, and each confirmed dialog marks the document modified.
 * The motor command is enabled only when the selected circuit's system, looked up in the reference
 * database, has type 1 or 3.
 */
#include "LvsizeView.h"

#include "LvsizeCommands.h"
#include "LvsizeDoc.h"

#include "AppContext.h"
#include "Calculo.h"
#include "DaoDatabase.h"
#include "DaoException.h"
#include "DaoRecordsetManual.h"
#include "DialogRunner.h"
#include "ErrorReporter.h"
#include "MessageService.h"
#include "SqlValue.h"

#include <memory>

namespace lvsize {

namespace {

constexpr const char* kTabelasDependentes[] = {"circuito_x_tabela_selecao", "carga", "motor"};

const CircuitTreeTraits kLvsize{"CLvsizeView", CLvsizeView::kTituloRelatorio, IMAGEM_NENHUM, IMAGEM_AMBOS,
                                kTabelasDependentes};

}  // namespace

// The combined case is tested first, so a circuit with both current and motors gets IMAGEM_AMBOS.
// For example, (12.5, 2) gives AMBOS, (0, 1) gives MOTOR, (3, 0) gives CORRENTE, and (-1, 0) gives
// NENHUM, because a current that is not positive counts as none.
int ImagemCircuito(float corrente_regime, long motores)
{
    if (corrente_regime > 0 && motores > 0)
        return IMAGEM_AMBOS;
    if (motores >= 1)
        return IMAGEM_MOTOR;
    if (corrente_regime > 0)
        return IMAGEM_CORRENTE;
    return IMAGEM_NENHUM;
}

LvsizeDialogEntries& LvsizeDialogs()
{
    // There is one function-local table per process. Dialogos() returns this same object, so
    // whatever fills its entries fills them for every view.
    static LvsizeDialogEntries entries;
    return entries;
}

BEGIN_MESSAGE_MAP(CLvsizeView, CCircuitTreeView)
    ON_COMMAND(ID_CARGAS_MOTORES, OnCargasMotores)
    ON_UPDATE_COMMAND_UI(ID_CARGAS_MOTORES, OnUpdateNaoMotor)
    ON_COMMAND(ID_CARGAS_NAO_MOTOR, OnCargasNaoMotor)
    ON_UPDATE_COMMAND_UI(ID_CARGAS_NAO_MOTOR, OnUpdateCircuito)
    ON_COMMAND(ID_CIRCUITO_DISPOSITIVO_PROTECAO, OnCircuitoDispositivoProtecao)
    ON_UPDATE_COMMAND_UI(ID_CIRCUITO_DISPOSITIVO_PROTECAO, OnUpdateCircuito)
END_MESSAGE_MAP()

CLvsizeView::CLvsizeView() : CCircuitTreeView(kLvsize) {}

CLvsizeDoc* CLvsizeView::GetDocument() const
{
    // This yields null when the attached document is not a CLvsizeDoc.
    return dynamic_cast<CLvsizeDoc*>(CView::GetDocument());
}

std::vector<CCircuitTreeView::ItemCircuito> CLvsizeView::LerFilhos(CDaoDatabase& db, short pai)
{
    // The correlated subquery counts each circuit's rows in motor and returns the count as column
    // "motor", so one query gives both inputs of ImagemCircuito.
    const std::string base =
        "SELECT circuito_sequencial,circuito_codigo,circuito_corrente_regime,(SELECT COUNT(*) FROM motor WHERE "
        "circuito_sequencial=circuito.circuito_sequencial) AS motor FROM circuito WHERE ";
    // A pai of 0 asks for the root circuits, which have a NULL parent, not a parent numbered 0.
    const std::string sql =
        pai == 0 ? base + "circuito_sequencial_pai is NULL" : base + FormatC("circuito_sequencial_pai=%i", pai);
    CDaoRecordsetManual rs(&db, dbOpenSnapshot, sql.c_str());
    std::vector<ItemCircuito> itens;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        ItemCircuito item;
        float corrente = 0;
        long motores = 0;
        rs.GetFieldShort("circuito_sequencial", item.sequencial);
        rs.GetFieldString("circuito_codigo", item.codigo);
        rs.GetFieldFloat("circuito_corrente_regime", corrente);
        rs.GetFieldLong("motor", motores);
        item.imagem = ImagemCircuito(corrente, motores);
        itens.push_back(item);
    }
    return itens;
}

void CLvsizeView::Atualiza_icone()
{
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM item = tree.GetSelectedItem();
    CDaoDatabase* db = Database();
    // With no selection or no open project database the icon is left as it is.
    if (!item || !db)
        return;
    try {
        CDaoRecordsetManual rs(db, dbOpenSnapshot,
                               FormatC("SELECT circuito_corrente_regime,(SELECT COUNT(*) FROM motor WHERE "
                                       "circuito_sequencial=circuito.circuito_sequencial) AS motor FROM circuito "
                                       "WHERE circuito_sequencial=%i",
                                       GetItemSequencial(item))
                                   .c_str());
        // If the selected circuit has no row, the icon stays unchanged.
        if (rs.IsEOF())
            return;
        float corrente = 0;
        long motores = 0;
        rs.GetFieldFloat("circuito_corrente_regime", corrente);
        rs.GetFieldLong("motor", motores);
        const int imagem = ImagemCircuito(corrente, motores);
        // The same image is used for the normal and the selected state, so the icon does not
        // change when the item is clicked.
        tree.SetItemImage(item, imagem, imagem);
    } catch (CDaoException& e) {
        ReportError("CLvsizeView::Atualiza_icone", &e);
    }
}

CalculoCircuito CLvsizeView::DimensionarCircuito(short sequencial)
{
    // The engine is destroyed on return, so its code, error text and report flag are copied into
    // the result first.
    auto calculo = std::make_unique<CCalculo>(sequencial);
    CalculoCircuito r;
    r.ok = calculo->Calcular();
    r.codigo = calculo->m_strCodigo;
    r.erro = calculo->m_strErro;
    r.relatorio = calculo->m_bMostrarRelatorio;
    return r;
}

// --- Lvsize's dialogs -------------------------------------------------------------------------------------

void CLvsizeView::DepoisDeIncluir(const CaracteristicasResposta& resposta)
{
    // The order is fixed: non-motor loads, then motors, each only if the characteristics answer
    // asked for it, and then the protection device every time.
    if (resposta.cargaNaoMotor)
        OnCargasNaoMotor();
    if (resposta.motor)
        OnCargasMotores();
    OnCircuitoDispositivoProtecao();
}

void CLvsizeView::OnCargasNaoMotor()
{
    CWaitCursor wait;
    // A cancelled dialog leaves both the icon and the modified flag untouched.
    if (AbrirDialogo(LvsizeDialogs().cargaCorrente, "CCarga_corrente") != IDOK)
        return;
    Atualiza_icone();
    MarcarModificado();
}

void CLvsizeView::OnCargasMotores()
{
    CWaitCursor wait;
    if (AbrirDialogo(LvsizeDialogs().cargaMotor, "CCarga_motor") != IDOK)
        return;
    Atualiza_icone();
    MarcarModificado();
}

void CLvsizeView::OnCircuitoDispositivoProtecao()
{
    CWaitCursor wait;
    // The protection device does not affect the icon, so a confirmed dialog only marks the
    // document modified.
    if (AbrirDialogo(LvsizeDialogs().dispositivoProtecao, "CDispositivo_protecao") == IDOK)
        MarcarModificado();
}

// Asked at every idle pass: a failure only disables the item, it never shows a message.
void CLvsizeView::OnUpdateNaoMotor(CCmdUI* pCmdUI)
{
    bool habilitar = false;
    CDaoDatabase* db = Database();
    CDaoDatabase* ref = AppContext().m_pReferenceDb;
    // The command needs a selected circuit, the project database and the reference database; if
    // any is missing it stays disabled.
    if (CircuitoSelecionado() && db && ref) {
        try {
            CDaoRecordsetManual rs(
                db, dbOpenSnapshot,
                FormatC("SELECT sistema_codigo FROM circuito WHERE circuito_sequencial=%i", GetItemSequencial())
                    .c_str());
            if (!rs.IsEOF()) {
                BYTE sistema = 0;
                rs.GetFieldByte("sistema_codigo", sistema);
                // The system code comes from the project's circuit row, and its type comes from
                // the reference catalogue.
                CDaoRecordsetManual tipo(
                    ref, dbOpenSnapshot,
                    FormatC("SELECT sistema_tipo_codigo FROM sistema WHERE sistema_codigo=%i", sistema).c_str());
                if (!tipo.IsEOF()) {
                    BYTE t = 0;
                    tipo.GetFieldByte("sistema_tipo_codigo", t);
                    // Only system types 1 and 3 enable the command; any other type, or a missing
                    // row, leaves it disabled.
                    habilitar = t == 1 || t == 3;
                }
            }
        } catch (CDaoException&) {
            habilitar = false;
        }
    }
    pCmdUI->Enable(habilitar);
}

}  // namespace lvsize
