// The company (160), project-data (143) and print-options (146) dialogs.
#include "CargasFixture.h"

#include "CasosComuns.h"
#include "CircuitoSelecionado.h"
#include "DialogosIds.h"
#include "Empresa.h"
#include "Impressao.h"
#include "ProjetoDados.h"
#include "RelatorioSaida.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace lvsize;

using namespace cargastest;
using namespace lvdlg;

namespace {

// Points the program's company-file setting at empresa.zel in this test's folder for the test's
// lifetime and puts the earlier setting back in the destructor. Without the restore, later tests
// would read this folder's file.
class LvEmpresa : public CargasUi {
protected:
    LvEmpresa() : anterior(GetCompanyFile()) { SetCompanyFile(Arquivo()); }
    ~LvEmpresa() override { SetCompanyFile(anterior); }
    std::string Arquivo() const { return dir.File("empresa.zel"); }
    // Replaces the file with exactly these bytes. Binary mode keeps "\r\n" as written, and the
    // temporary stream is flushed and closed at the end of the statement.
    void Escrever(const std::string& texto) { std::ofstream(Arquivo(), std::ios::binary) << texto; }
    std::string anterior;
};

TEST_F(LvEmpresa, FirstUseCreatesAnEmptyFileAndOkWritesTheNameWithoutLineEnd)
{
    CEmpresa dlg;
    // Run shows the dialog modally, lets the lambda drive it, and returns the code the dialog
    // ended with.
    const int r = host.Run(dlg, [this](DialogDriver& d) {
        // Checked while the dialog is still open and before any OK, so the file must be created
        // when the dialog opens.
        EXPECT_TRUE(std::filesystem::exists(Arquivo()));
        EXPECT_EQ(d.Text(IDC_NOME_EMPRESA), "");
        d.Type(IDC_NOME_EMPRESA, "D'Ávila Engenharia; [Filial São João]");
        // The limit counts characters, not bytes. D'Ávila (7), a space (8), Engenharia (18), "; ["
        // (21), Filial (27), a space (28) and "Sã" (30) make 30 characters, while Á and ã take two
        // bytes each in UTF-8.
        EXPECT_EQ(d.Text(IDC_NOME_EMPRESA), "D'Ávila Engenharia; [Filial Sã");  // 30 characters
        d.Click(IDOK);
    });
    EXPECT_EQ(r, IDOK);
    // The file holds only the name, with no "\r\n" or "\n" added after it.
    EXPECT_EQ(zeltest::ReadFile(Arquivo()), "D'Ávila Engenharia; [Filial Sã");
    // No temporary file is left beside it.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(e.path().filename().string().rfind("empresa.zel.", 0), std::string::npos) << e.path();
}

TEST_F(LvEmpresa, ReadsTheFirstLineUpTo30CharactersAndAnEmptyNameDisablesOk)
{
    // This line is longer than 30 characters and is followed by a second line, which the dialog
    // must ignore.
    Escrever("Usina São João Geração de Energia Ltda\r\nsegunda linha");
    CEmpresa dlg;
    host.Run(dlg, [](DialogDriver& d) {
        // Only the first line is read, then cut to 30 characters: Usina (5), São (9), João (14),
        // Geração (22), de (25) and Ener (30), counting one space between each word.
        EXPECT_EQ(d.Text(IDC_NOME_EMPRESA), "Usina São João Geração de Ener");
        EXPECT_TRUE(d.Enabled(IDOK));
        // OK follows the edit's text: it is disabled while the edit is empty and enabled again by
        // a single character.
        d.Clear(IDC_NOME_EMPRESA);
        EXPECT_FALSE(d.Enabled(IDOK));
        d.Type(IDC_NOME_EMPRESA, "X");
        EXPECT_TRUE(d.Enabled(IDOK));
        d.Escape();
    });
    // Escape writes nothing, so both lines and the "\r\n" stay byte for byte.
    EXPECT_EQ(zeltest::ReadFile(Arquivo()), "Usina São João Geração de Energia Ltda\r\nsegunda linha");  // Cancel
    Escrever("Curta\nsegunda");
    // The static reader also ends the first line at a bare "\n".
    EXPECT_EQ(CEmpresa::LerNome(Arquivo()), "Curta");
}

// The earlier Windows programs wrote the file in their code page: the name shows as it was typed there, OK
// writes it back in UTF-8, and the reports print it.
TEST_F(LvEmpresa, AFileInTheWindowsCodePageShowsItsNameAndIsWrittenBackAsUtf8)
{
    // The bytes above 0x7F are single-byte code-page characters, not valid UTF-8.
    Escrever("Engenharia El\xE9trica S\xE3o Jo\xE3o \x96 Filial");
    // LerLinhaEmpresa converts the whole line and does not apply the dialog's 30-character cut.
    EXPECT_EQ(LerLinhaEmpresa(Arquivo()), "Engenharia Elétrica São João – Filial");
    CEmpresa dlg;
    host.Run(dlg, [](DialogDriver& d) {
        // After conversion the cut falls after the dash, which is the 30th character.
        EXPECT_EQ(d.Text(IDC_NOME_EMPRESA), "Engenharia Elétrica São João –");
        EXPECT_TRUE(d.Enabled(IDOK));
        d.Click(IDOK);
    });
    // Only the 30 characters shown are written back, now as UTF-8.
    EXPECT_EQ(zeltest::ReadFile(Arquivo()), "Engenharia Elétrica São João –");
}

TEST_F(LvEmpresa, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    // This is the shared case, given the dialog class and the id of its name edit.
    dlgcasos::FalhaAoGravarEmpresa<CEmpresa>(*this, IDC_NOME_EMPRESA);
}

class LvProjetoDados : public CargasUi {};

TEST_F(LvProjetoDados, EveryLabelHasItsAccelerator)
{
    std::vector<std::string> rotulos;
    // A fatal failure inside a helper returns only from the helper, so the test checks
    // HasFatalFailure itself before comparing a half-filled list.
    dlgcasos::RotulosDoModelo<CProjeto_dados>(rotulos);
    if (HasFatalFailure())
        return;
    // Comentário takes "o" as its accelerator because "C" already belongs to Cliente.
    EXPECT_EQ(rotulos, (std::vector<std::string>{"&Cliente:", "&Responsável:", "&Data de criação:",
                                                 "&Número de revisão:", "C&omentário:"}));
}

TEST_F(LvProjetoDados, ANewProjectShowsTodayAndImpossibleDatesDisableOk)
{
    dlgcasos::SoUmaDataRealHabilitaOk<CProjeto_dados>(*this);
}

TEST_F(LvProjetoDados, SavingTwiceEditsTheSameSingleRow)
{
    dlgcasos::SalvarDadosDuasVezes<CProjeto_dados>(*this, IDC_CLIENTE, "Usina São João - cli");
}

TEST_F(LvProjetoDados, ANullDateShowsTheZeroDateAndOkWaitsForAValidOne)
{
    // The row has a NULL creation date and revision 3, so the test can see that OK keeps the other
    // columns.
    Sql("INSERT INTO projeto(projeto_cliente,projeto_responsavel,projeto_data_criacao,projeto_numero_revisao,"
        "projeto_comentario) VALUES('C','R',NULL,3,'')");
    CProjeto_dados dlg;
    host.Run(dlg, [](DialogDriver& d) {
        // A NULL date is shown as day zero of the OLE date scale.
        EXPECT_EQ(d.Text(IDC_DATA_CRIACAO), "30/12/1899");
        EXPECT_FALSE(d.Enabled(IDOK));
        Put(d, IDC_DATA_CRIACAO, "01/02/2025");
        d.Click(IDOK);
    });
    // One row remains and the revision is still 3, so OK updated the existing row instead of
    // inserting a new one.
    EXPECT_EQ(Q("SELECT COUNT(*) FROM projeto"), "1");
    EXPECT_EQ(Q("SELECT projeto_numero_revisao FROM projeto"), "3");
}

// The comment's column holds 255 characters, and so does its edit: typing stops there, a paste of 10,002
// characters is cut there, and what is stored fits the column. A longer comment another tool stored is
// shown whole and must be shortened before OK stores it.
TEST_F(LvProjetoDados, TheCommentStoresAtMostWhatItsColumnHolds)
{
    CProjeto_dados dlg;
    host.Run(dlg, [](DialogDriver& d) {
        // Typing 300 characters stops at 255.
        d.Type(IDC_COMENTARIO, std::string(300, 'a'));
        EXPECT_EQ(d.Text(IDC_COMENTARIO), std::string(255, 'a'));
        Put(d, IDC_COMENTARIO, "");
        std::string longo;
        // "ção " is 6 bytes in UTF-8, so 10002 bytes is exactly 1667 copies and the cut never
        // splits a character.
        while (longo.size() < 10002)
            longo += "ção ";
        d.PasteByKey(IDC_COMENTARIO, longo.substr(0, 10002));
        d.Click(IDOK);
    });
    // SQLite's length() counts characters in text, so this shows that 255 characters were stored.
    EXPECT_EQ(Q("SELECT length(projeto_comentario) FROM projeto"), "255");

    // This writes straight to the column, past the edit's limit, as another tool could.
    Sql("UPDATE projeto SET projeto_comentario='" + std::string(300, 'x') + "'");
    CProjeto_dados outro;
    host.Run(outro, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(IDC_COMENTARIO).size(), 300u) << "shown whole";
        // The first OK is refused with the message checked below and the dialog stays open; the
        // shorter text then passes.
        d.Click(IDOK);
        Put(d, IDC_COMENTARIO, "curto");
        d.Click(IDOK);
    });
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages[0].text, "Digite no máximo 255 caracteres.");
    EXPECT_EQ(Q("SELECT projeto_comentario FROM projeto"), "curto");
}

TEST_F(LvProjetoDados, AFailedSaveIsReportedAndKeepsTheDialogOpen)
{
    dlgcasos::FalhaAoSalvarDados<CProjeto_dados>(*this);
}

TEST(LvImpressao, OpensOnOneCopyOfAllPagesAndChecksTheRange)
{
    // A plain TEST with no project fixture; kInvalido is passed to the shared case as it stands.
    dlgcasos::UmaCopiaEIntervaloDePaginas<CImpressao>(kInvalido);
}

}  // namespace
