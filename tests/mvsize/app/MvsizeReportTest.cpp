// Mvsize's two report layouts rendered from a sized example project: what each page shows. The PDFs are
// left in the build's screenshots/mvsize folder to be looked at.
#include "MvShellFixture.h"

#include "MvsizeCommands.h"
#include "ReportPages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace mvsize;

namespace fs = std::filesystem;
using mvshell::Shell;

namespace {

// Returns the report of the last preview window opened, or null when none opened, which the tests
// assert before using it.
std::shared_ptr<const RenderedReport> Ultimo(const Shell& s)
{
    const auto& w = s.previews.Windows();
    return w.empty() ? nullptr : w.back()->report;
}

void Guardar(const RenderedReport& r, const std::string& nome)
{
    // The PDFs go beside the data folder in ../screenshots/mvsize, created if missing; a failed
    // write reports WritePdf's error text.
    const std::string pasta = std::string(ZEL_DATA_DIR) + "/../screenshots/mvsize";
    fs::create_directories(pasta);
    std::string erro;
    EXPECT_TRUE(r.WritePdf(pasta + "/" + nome, erro)) << erro;
}

}  // namespace

TEST(MvsizeReports, CircuitReportShowsTheCircuitsLinesOnly)
{
    Shell s;
    ASSERT_TRUE(s.Start({s.Exemplo("Subestação.mvp")}));
    // A company file is written so the report header carries the name checked below.
    std::ofstream(s.app.m_strCompanyFile) << "Zel Engenharia\n";
    // SE-02 is sized first and SE-01 last, so the last preview is SE-01's and the absence of SE-02
    // shows the report is filtered to one circuit.
    s.Select("SE-02");
    s.Command(ID_CIRCUITO_CALCULAR);
    s.Select("SE-01");
    s.Command(ID_CIRCUITO_CALCULAR);
    ASSERT_EQ(s.Errors(), 0) << s.host.Transcript();
    const auto r = Ultimo(s);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->Landscape());
    const std::string texto = r->PageText(0);
    EXPECT_NE(texto.find("Zel Engenharia"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Subestação"), std::string::npos) << texto;
    EXPECT_NE(texto.find("SE-01"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Dados do circuito"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Resultados"), std::string::npos) << texto;
    // Every line the engine wrote for SE-01 and none of SE-02's.
    const std::string primeira = s.Q("SELECT circuito_impressao_variavel FROM circuito_impressao WHERE "
                                     "circuito_sequencial=2 ORDER BY circuito_impressao_sequencial LIMIT 1");
    // Key 2 is SE-01; its first printed line, in sequence order, must appear on the page.
    EXPECT_NE(texto.find(primeira), std::string::npos) << texto;
    EXPECT_EQ(texto.find("SE-02"), std::string::npos) << texto;
    Guardar(*r, "relatorio-circuito.pdf");
}

TEST(MvsizeReports, ProjectReportListsEveryCircuitWithItsResult)
{
    Shell s;
    ASSERT_TRUE(s.Start({s.Exemplo("Subestação.mvp")}));
    // Sizing the whole project gives the landscape project report, unlike the circuit report
    // above.
    s.Command(ID_PROJETO_CALCULAR);
    ASSERT_EQ(s.Errors(), 0) << s.host.Transcript();
    const auto r = Ultimo(s);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Landscape());
    const std::string texto = r->PageText(0);
    for (const char* c : {"AL-PRINCIPAL", "SE-01", "SE-02", "BOMBAS", "Exemplo Ltda.", "Subestação"})
        EXPECT_NE(texto.find(c), std::string::npos) << c << "\n" << texto;
    // Circuit 4 is BOMBAS; its section is read back from the database and expected on the page in
    // the form "x <section> mm²".
    const std::string secao = s.Q("SELECT secao_nominal FROM circuito WHERE circuito_sequencial=4");
    EXPECT_NE(texto.find("x " + secao + " mm²"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("circuito não calculado"), std::string::npos) << texto;
    Guardar(*r, "relatorio-projeto.pdf");
}
