/*
 * Adapters between a report job and the application's printer service. They read the company line
 * and turn a run's options into a print request. They also send a job whose formulas are set
 * either to a preview window or to the printer, and build formula literals and table locations.
 */
#include "RelatorioSaida.h"

#include "AppContext.h"
#include "CompanyFile.h"
#include "PrinterService.h"
#include "SqlValue.h"

#include <cstdio>
#include <cstring>

std::string LerLinhaEmpresa(const std::string& arquivo)
{
    return ReadCompanyName(arquivo);
}

void PedidoDeImpressao(const CrystalPrintOptions& opcoes, short copias, PrintRequest& pedido)
{
    pedido.firstPage = opcoes.startPageN;
    pedido.lastPage = opcoes.stopPageN;
    // A zero or negative count, such as the 0 a preview run leaves, becomes one copy.
    pedido.copies = copias > 0 ? copias : 1;
    pedido.collation = opcoes.collation;
}

void EmitirRelatorio(Crystal& job, int bVisualizar, short orientacao, const CrystalPrintOptions& opcoes,
                     short copias, const char* titulo, const char* semImpressora)
{
    PrinterDevice impressora;
    PrinterService* printers = AppContext().printer;
    // With no printer service or no application printer, only the message is shown and the job is
    // never started.
    if (!printers || !printers->GetApplicationPrinter(impressora)) {
        AfxMessageBox(semImpressora, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The orientation goes into the device mode before SelectPrinter, so the job receives it with
    // the printer.
    impressora.devMode.dmOrientation = orientacao;
    job.SelectPrinter(impressora.driver, impressora.device, impressora.port, &impressora.devMode);
    if (bVisualizar) {
        job.OutputToWindow(titulo, 0, 0, 400, 400, REPORT_WS_MAXIMIZE | REPORT_WS_SYSMENU, nullptr);
    } else {
        job.SetPrintOptions(opcoes);
        job.OutputToPrinter(copias);
    }
    job.Start();
}

std::string AspasFormula(const std::string& s)
{
    // Wraps the text in single quotes: ab gives 'ab'.
    return FormatC("'%s'", s.c_str());
}

CrystalTableLocation LocalizacaoTabela(const std::string& caminho)
{
    CrystalTableLocation loc;
    // A path longer than the buffer less one character is cut short.
    std::strncpy(loc.Location, caminho.c_str(), sizeof(loc.Location) - 1);
    return loc;
}
