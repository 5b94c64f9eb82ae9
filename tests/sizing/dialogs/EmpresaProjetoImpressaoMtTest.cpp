// Mvsize's company (160), project-data (143) and print-options (146) dialogs.
#include "MvDialogosFixture.h"

#include "CasosComuns.h"
#include "CircuitoSelecionadoMt.h"
#include "DialogosMtIds.h"
#include "EmpresaMt.h"
#include "ImpressaoMt.h"
#include "ProjetoDadosMt.h"

#include <filesystem>
#include <fstream>

using namespace mvsize;

using namespace mvdlg;
using namespace mvdlgtest;

namespace {

// Same setup as Lvsize's company fixture: the company-file setting is pointed at this folder's
// empresa.zel and restored in the destructor.
class MvEmpresa : public MvUi {
protected:
    MvEmpresa() : anterior(GetCompanyFile()) { SetCompanyFile(Arquivo()); }
    ~MvEmpresa() override { SetCompanyFile(anterior); }
    std::string Arquivo() const { return dir.File("empresa.zel"); }
    void Escrever(const std::string& texto) { std::ofstream(Arquivo(), std::ios::binary) << texto; }
    // Fails the test for any file in the folder whose name begins with "empresa.zel.", meaning a
    // file the save left beside the company file.
    void SemTemporarios()
    {
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            EXPECT_EQ(e.path().filename().string().rfind("empresa.zel.", 0), std::string::npos) << e.path();
    }
    std::string anterior;
};

TEST_F(MvEmpresa, FirstUseCreatesAnEmptyFileAndOkWritesTheNameWithoutLineEnd)
{
    CEmpresa dlg;
    const int r = host.Run(dlg, [this](DialogDriver& d) {
        EXPECT_TRUE(std::filesystem::exists(Arquivo()));
        EXPECT_EQ(d.Text(IDC_NOME_EMPRESA), "");
        d.Type(IDC_NOME_EMPRESA, "D'Ávila Engenharia; [Filial São João]");
        // The 30-character limit applies to typing, as in Lvsize: D'Ávila Engenharia; [Filial Sã
        // is 30 characters.
        EXPECT_EQ(d.Text(IDC_NOME_EMPRESA), "D'Ávila Engenharia; [Filial Sã");  // 30 characters typed at most
        d.Click(IDOK);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(zeltest::ReadFile(Arquivo()), "D'Ávila Engenharia; [Filial Sã");
    SemTemporarios();
}

TEST_F(MvEmpresa, ShowsTheWholeFirstLineAndWritesItBackUnchanged)
{
    // This name is longer than the typing limit. Unlike Lvsize, Mvsize shows the whole first line
    // without cutting it.
    const std::string quarenta = "Companhia Hidrelétrica do Vale São João";  // 40 characters
    Escrever(quarenta + "\r\nsegunda linha");
    CEmpresa dlg;
    const int r = host.Run(dlg, [&](DialogDriver& d) {
        EXPECT_EQ(d.Text(IDC_NOME_EMPRESA), quarenta);
        EXPECT_TRUE(d.Enabled(IDOK));
        // The text is already longer than 30 characters, so another typed character is refused and
        // the text stays unchanged.
        d.Type(IDC_NOME_EMPRESA, "X");  // the edit is already past its limit
        EXPECT_EQ(d.Text(IDC_NOME_EMPRESA), quarenta);
        d.Click(IDOK);
    });
    EXPECT_EQ(r, IDOK);
    // OK writes back the name unchanged, without the second line or the "\r\n".
    EXPECT_EQ(zeltest::ReadFile(Arquivo()), quarenta);
    Escrever("Curta\nsegunda");
    EXPECT_EQ(CEmpresa::LerNome(Arquivo()), "Curta");
    // Reading a folder as the file fails, and LerNome then returns an empty name rather than an
    // error.
    EXPECT_EQ(CEmpresa::LerNome(dir.Path()), "");  // a file error leaves the name empty
}

TEST_F(MvEmpresa, TypingAndPastingStopAt30CharactersWhereverTheCaretIs)
{
    CEmpresa dlg;
    host.Run(dlg, [](DialogDriver& d) {
        // Usina (5), São (9), João (14), Geração (22) and Lt (25), counting one space between each
        // word, make 25 characters, leaving room for 5 more.
        d.Type(IDC_NOME_EMPRESA, "Usina São João Geração Lt");  // 25
        // With the caret after "Usina", only " Nova" fits of the 9 pasted characters, bringing the
        // text to exactly 30.
        d.Caret(IDC_NOME_EMPRESA, 5).PasteByKey(IDC_NOME_EMPRESA, " Nova Era");
        EXPECT_EQ(d.Text(IDC_NOME_EMPRESA), "Usina Nova São João Geração Lt");  // 5 of the 9 fit
        // At 30 characters, a typed character is dropped.
        d.Type(IDC_NOME_EMPRESA, "X");
        EXPECT_EQ(d.Text(IDC_NOME_EMPRESA), "Usina Nova São João Geração Lt");
        // The caret sits after the pasted " Nova" at position 10. Two backspaces remove "va" and X
        // goes in, leaving 29 characters.
        d.Type(IDC_NOME_EMPRESA, "\b\bX");
        EXPECT_EQ(d.Text(IDC_NOME_EMPRESA), "Usina NoX São João Geração Lt");
        d.Escape();
    });
}

TEST_F(MvEmpresa, AnEmptyNameDisablesOkAndCancelLeavesTheFile)
{
    Escrever("Antiga\nsegunda");
    CEmpresa dlg;
    host.Run(dlg, [](DialogDriver& d) {
        d.Clear(IDC_NOME_EMPRESA);
        EXPECT_FALSE(d.Enabled(IDOK));
        d.Type(IDC_NOME_EMPRESA, "Nova");
        EXPECT_TRUE(d.Enabled(IDOK));
        d.Escape();
    });
    // Cancel leaves the whole file, both lines included, as it was.
    EXPECT_EQ(zeltest::ReadFile(Arquivo()), "Antiga\nsegunda");
}

TEST_F(MvEmpresa, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    dlgcasos::FalhaAoGravarEmpresa<CEmpresa>(*this, IDC_NOME_EMPRESA);
}

class MvProjetoDados : public MvUi {};

// In Mvsize only Cliente has an accelerator; the other four labels have none.
TEST_F(MvProjetoDados, LabelsOfFourFieldsHaveNoAccelerators)
{
    std::vector<std::string> rotulos;
    dlgcasos::RotulosDoModelo<CProjeto_dados>(rotulos);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(rotulos, (std::vector<std::string>{"&Cliente:", "Responsável:", "Data de criação:",
                                                 "Número de revisão:", "Comentário:"}));
}

TEST_F(MvProjetoDados, ANewProjectShowsTodayAndOkWaitsForARealDate)
{
    dlgcasos::SoUmaDataRealHabilitaOk<CProjeto_dados>(*this);
}

TEST_F(MvProjetoDados, SavingTwiceEditsTheSameSingleRow)
{
    // The apostrophe and the accented letter are stored and read back through the Responsável
    // field.
    dlgcasos::SalvarDadosDuasVezes<CProjeto_dados>(*this, IDC_RESPONSAVEL, "Eng. D'Ávila");
}

TEST_F(MvProjetoDados, ANullDateShowsTheZeroDateAndCancelChangesNothing)
{
    Sql("INSERT INTO projeto(projeto_cliente,projeto_responsavel,projeto_data_criacao,projeto_numero_revisao,"
        "projeto_comentario) VALUES('C','R',NULL,3,'')");
    CProjeto_dados dlg;
    host.Run(dlg, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(IDC_DATA_CRIACAO), "30/12/1899");
        EXPECT_FALSE(d.Enabled(IDOK));
        Put(d, IDC_DATA_CRIACAO, "01/02/2025");
        // Both a valid date and a new client are entered before Escape, so the check below shows
        // that cancel discards every field.
        Put(d, IDC_CLIENTE, "Outro");
        d.Escape();
    });
    // ifnull turns the NULL date into the text "null", so the row still has the client C and no
    // date.
    EXPECT_EQ(Q("SELECT projeto_cliente||'|'||ifnull(projeto_data_criacao,'null') FROM projeto"), "C|null");
}

TEST_F(MvProjetoDados, AFailedSaveIsReportedAndKeepsTheDialogOpen)
{
    dlgcasos::FalhaAoSalvarDados<CProjeto_dados>(*this);
}

TEST(MvImpressao, OpensOnOneCopyOfAllPagesAndChecksTheRangeInMvsizesColour)
{
    // The same shared print-options case, run with Mvsize's dialog class.
    dlgcasos::UmaCopiaEIntervaloDePaginas<CImpressao>(kInvalido);
}

}  // namespace
