// Sizing one circuit or the whole project, and their reports through the application's report jobs.
#include "CircuitTreeView.h"

#include "SizingShared.h"

#include "Crystal.h"
#include "AppContext.h"
#include "DaoDatabase.h"
#include "DaoException.h"
#include "DaoRecordsetManual.h"
#include "DialogRunner.h"
#include "Document.h"
#include "ErrorReporter.h"
#include "MessageService.h"
#include "Progress.h"
#include "RelatorioSaida.h"
#include "SqlValue.h"
#include "UserException.h"

std::string CCircuitTreeView::LinhaEmpresa() const
{
    const CSizingAppBase* app = SizingApp();
    // Empty when there is no sizing application.
    return app ? LerLinhaEmpresa(app->m_strCompanyFile) : std::string();
}

void CCircuitTreeView::Emitir(Crystal& job, int bVisualizar, short orientacao, const CrystalPrintOptions& opcoes,
                              short copias)
{
    EmitirRelatorio(job, bVisualizar, orientacao, opcoes, copias, m_traits.tituloRelatorio, kSemImpressora);
}

void CCircuitTreeView::CircuitoCalcular(int bVisualizar)
{
    CWaitCursor wait;
    CrystalPrintOptions opcoes;
    short copias = 0;
    // Cancelling the options dialog stops the command before any sizing. A preview passes at once,
    // and its options are asked when the preview's own print is pressed.
    if (!OpcoesImpressao(bVisualizar, opcoes, copias, Dialogos().impressao))
        return;
    const short sequencial = GetItemSequencial();
    const CalculoCircuito calculo = DimensionarCircuito(sequencial);
    if (!calculo.ok) {
        AfxMessageBox(calculo.erro, MB_OK | MB_ICONERROR);
        return;
    }
    const std::string empresa = LinhaEmpresa();
    // A circuit the engine marks as not reportable is still sized, but no report follows.
    if (!calculo.relatorio)
        return;
    CSizingAppBase* app = SizingApp();
    CDaoDatabase* db = Database();
    if (!app || !app->m_pCircuitReport || !db)
        return;
    Crystal& job = *app->m_pCircuitReport;
    try {
        // Closes any window this job has open before pointing the job at the current project's
        // file.
        job.CloseWindow();
        const CrystalTableLocation loc = LocalizacaoTabela(db->GetName());
        job.SetTableLocation(0, loc);
        job.RefreshData();
        // Selects only the sized circuit's print rows: key 12 gives
        // {circuito_impressao.circuito_sequencial}=12.
        job.SetSelectionFormula(FormatC("{circuito_impressao.circuito_sequencial}=%i", sequencial));
        // Lvsize's circuit report has three subreports; Mvsize's has none.
        for (Crystal* sub : job.GetSubreports()) {
            // Each subreport reads the same project file and is refreshed on its own.
            sub->SetTableLocation(0, loc);
            sub->RefreshData();
        }
        job.SetFormula("circuito", AspasFormula(calculo.codigo));
        job.SetFormula("CLIENTE", AspasFormula(empresa));
        job.SetFormula("projeto", AspasFormula(Documento() ? Documento()->GetTitle() : std::string()));
        Emitir(job, bVisualizar, DMORIENT_PORTRAIT, opcoes, copias);
    } catch (CUserException&) {
        // the report layer has already logged and shown it
    }
}

void CCircuitTreeView::ProjetoCalcular(int bVisualizar)
{
    CWaitCursor wait;
    CrystalPrintOptions opcoes;
    short copias = 0;
    if (!OpcoesImpressao(bVisualizar, opcoes, copias, Dialogos().impressao))
        return;
    CDaoDatabase* db = Database();
    std::string erro;
    bool interrompido = false;
    if (db) {
        try {
            std::vector<short> chaves;
            {
                // The keys are read, in the order the database returns them, and the recordset is
                // closed at the end of this block before the transaction opens.
                CDaoRecordsetManual rs(db, dbOpenSnapshot, "SELECT circuito_sequencial FROM circuito");
                for (; !rs.IsEOF(); rs.MoveNext()) {
                    short k = 0;
                    rs.GetFieldShort("circuito_sequencial", k);
                    chaves.push_back(k);
                }
            }
            // One transaction for the whole run: each circuit's writes are the engine's own savepoint, and
            // the disk is waited on once. A long run shows how far it is, with the window kept painted; a
            // stop the user asks for keeps what was sized and makes no report.
            CDaoTransaction trans(*db);
            const long total = static_cast<long>(chaves.size());
            CProgresso progresso("Calcular projeto", total);
            for (long i = 0; i < total; ++i) {
                // Passo returning false means the user asked to stop. For example, i=0 of 5
                // circuits shows "Calculando o circuito 1 de 5".
                if (!progresso.Passo(i, [&] { return FormatC("Calculando o circuito %ld de %ld", i + 1, total); }))
                    break;
                const CalculoCircuito calculo = DimensionarCircuito(chaves[static_cast<size_t>(i)]);
                // The first circuit that fails ends the run, and its code and the engine's text
                // are kept for the message.
                if (!calculo.ok) {
                    erro = FormatC("Circuito %s. Erro: %s", calculo.codigo.c_str(), calculo.erro.c_str());
                    break;
                }
            }
            // Committed also after a failure or a stop, so the circuits sized before it keep their
            // results.
            trans.Commit();
            // Read only when the run reached its commit.
            interrompido = progresso.Interrompido();
        } catch (CDaoException& e) {
            ReportError(Local("ProjetoCalcular").c_str(), &e);
        }
    }
    // An engine error shows the failing circuit and prints no report.
    if (!erro.empty()) {
        AfxMessageBox(erro, MB_OK | MB_ICONERROR);
        return;
    }
    if (interrompido)
        return;
    const std::string empresa = LinhaEmpresa();
    CSizingAppBase* app = SizingApp();
    if (!app || !app->m_pProjectReport || !db)
        return;
    Crystal& job = *app->m_pProjectReport;
    try {
        job.CloseWindow();
        const CrystalTableLocation loc = LocalizacaoTabela(db->GetName());
        job.SetTableLocation(0, loc);
        // All three tables of the project report point to the same project file.
        job.SetTableLocation(1, loc);
        job.SetTableLocation(2, loc);
        job.RefreshData();
        job.SetFormula("projeto", AspasFormula(Documento() ? Documento()->GetTitle() : std::string()));
        job.SetFormula("cliente", AspasFormula(empresa));
        // Landscape, while the circuit report is portrait.
        Emitir(job, bVisualizar, DMORIENT_LANDSCAPE, opcoes, copias);
    } catch (CUserException&) {
    }
}

// Calcular previews (1) and Imprimir prints (0); both size before reporting.
void CCircuitTreeView::OnCircuitoCalcular() { CircuitoCalcular(1); }
void CCircuitTreeView::OnCircuitoImprimir() { CircuitoCalcular(0); }
void CCircuitTreeView::OnProjetoCalcular() { ProjetoCalcular(1); }
void CCircuitTreeView::OnProjetoImprimir() { ProjetoCalcular(0); }
