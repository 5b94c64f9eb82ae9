// Lvsize's start-up, its projects (new, open, save, close) and its exit, run headless.
#include "ShellFixture.h"

#include "Crystal.h"
#include "DaoDatabase.h"
#include "LvsizeCommands.h"
#include "OutroProcesso.h"
#include "UserDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace lvsize;

namespace fs = std::filesystem;
using lvshell::Shell;

namespace {

// Reads the whole file through its stream buffer. A missing file gives an empty string, so a later
// find on it reports npos and the check fails instead of throwing.
std::string Conteudo(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// A start with no command line opens one untitled project. Its tree holds only the root, which is
// selected, and both the main frame and the project's frame are maximized. No message box is
// shown.
TEST(LvsizeApp, StartsWithOneUntitledProjectMaximized)
{
    Shell s;
    ASSERT_TRUE(s.Start());
    ASSERT_EQ(s.app.Projetos().size(), 1u);
    EXPECT_EQ(s.Doc().GetTitle(), "Projeto_LVSIZE_sem_nome");
    EXPECT_EQ(s.Arvore(), "Origem");
    EXPECT_EQ(s.Tree().GetSelectedItem(), s.Tree().GetRootItem());
    EXPECT_EQ(s.Frame().GetShowState(), SW_SHOWMAXIMIZED);
    EXPECT_EQ(s.Ativo().frame->GetShowState(), SW_SHOWMAXIMIZED);
    // The caption is "Lvsize - " followed by the active project's title, here giving "Lvsize -
    // Projeto_LVSIZE_sem_nome".
    EXPECT_EQ(s.app.MainCaption(), "Lvsize - Projeto_LVSIZE_sem_nome");
    EXPECT_TRUE(s.host.messages.empty());

    // The shared resources of the run.
    ASSERT_NE(s.app.m_pReferenceDb, nullptr);
    EXPECT_TRUE(s.app.m_pReferenceDb->IsOpen());
    EXPECT_TRUE(s.app.m_pReferenceDb->IsReadOnly());
    // The global context and the app hold the same reference database pointer, so code that reads
    // either one sees a single open, read-only catalogue.
    EXPECT_EQ(AppContext().m_pReferenceDb, s.app.m_pReferenceDb);
    ASSERT_NE(s.app.m_pClipboardDb, nullptr);
    EXPECT_EQ(s.app.m_bClipboardHasCircuit, 0);
    ASSERT_NE(s.app.m_pProjectReport, nullptr);
    ASSERT_NE(s.app.m_pCircuitReport, nullptr);
    EXPECT_EQ(s.app.m_pCircuitReport->GetSubreports().size(), 3u);
    EXPECT_EQ(s.app.m_strCompanyFile, s.programa + "/empresa.zel");
    EXPECT_EQ(s.app.m_strTemplateFile, s.programa + "/ZelBt02.zel");
    EXPECT_EQ(s.app.m_pSplash, nullptr) << "the first tree frees the splash";
    EXPECT_NE(s.app.m_pBanner, nullptr);
    EXPECT_EQ(GetActiveProjectDocument(), &s.Doc());
    EXPECT_EQ(GetActiveCircuitView(), &s.View());
    // Compare the test that runs without a template, where this count drops to 0 because neither
    // copy is made.
    EXPECT_EQ(s.TempCopies(), 2) << "the working copy and the clipboard";
}

// Started on the user's data folder: the library it shares with Protdev and the company file it shares with
// Mvsize are there; the template and the report layouts are read where the program is installed.
TEST(LvsizeApp, OnTheUsersDataFolderTheLibraryAndCompanyFileAreThere)
{
    Shell s;
    // The library is moved out of the program folder before Start, so it can only be found through
    // context.dataFolder.
    const std::string dados = s.dir.File("dados");
    fs::create_directories(dados);
    fs::rename(s.programa + "/ZelBt01.zel", dados + "/ZelBt01.zel");
    s.context.dataFolder = dados;
    ASSERT_TRUE(s.Start());
    EXPECT_EQ(s.Errors(), 0) << s.host.Transcript();
    ASSERT_TRUE(s.app.m_pReferenceDb->IsOpen());
    // The name of the open catalogue proves it was read from the data folder and not from
    // programa.
    EXPECT_EQ(s.app.m_pReferenceDb->GetName(), dados + "/ZelBt01.zel");
    EXPECT_EQ(s.app.m_strCompanyFile, dados + "/empresa.zel");
    // The template still comes from programa, even though the data folder is set.
    EXPECT_EQ(s.app.m_strTemplateFile, s.programa + "/ZelBt02.zel");
    // The layout file was never moved, so a nonzero job for ZelBt04.zel shows the report was still
    // loaded from the program folder.
    EXPECT_NE(s.component->JobOf("ZelBt04.zel"), 0);
}

TEST(LvsizeApp, StartsWithTheProjectGivenOnTheCommandLine)
{
    Shell s;
    const std::string projeto = s.Exemplo();
    ASSERT_TRUE(s.Start({projeto}));
    ASSERT_EQ(s.app.Projetos().size(), 1u);
    EXPECT_EQ(s.Doc().GetTitle(), "exemplo");
    // Arvore renders the tree with children in parentheses. QD1 holds three circuits, and AR-COND
    // is QD1's sibling under Origem.
    EXPECT_EQ(s.Arvore(), "Origem(QD1(ILUM-01,TUG-01,BOMBA),AR-COND)");
    // Opening a project from disk does not leave it marked as modified.
    EXPECT_FALSE(s.Doc().IsModified());
}

TEST(LvsizeApp, AProjectThatCannotBeOpenedEndsTheStart)
{
    Shell s;
    // When the command-line project does not exist, Start returns false and counts exactly one
    // error.
    EXPECT_FALSE(s.Start({s.dir.File("nao-existe.lvp")}));
    EXPECT_EQ(s.Errors(), 1);
}

TEST(LvsizeApp, MissingCatalogueIsReportedOnceAndTheProgramRuns)
{
    Shell s;
    fs::remove(s.programa + "/ZelBt01.zel");
    ASSERT_TRUE(s.Start());
    EXPECT_EQ(s.host.messages.size(), 1u);
    EXPECT_EQ(s.Errors(), 1);
    // The failure is logged to ZEL.LOG in the test folder, tagged with the InitInstance location.
    EXPECT_NE(Conteudo(s.dir.File("ZEL.LOG")).find("CLvsizeApp::InitInstance(1)"), std::string::npos);
    EXPECT_EQ(s.app.Projetos().size(), 1u);
    // The catalogue object still exists, since it is dereferenced here, but it stays closed.
    EXPECT_FALSE(s.app.m_pReferenceDb->IsOpen());
}

TEST(LvsizeApp, MissingCircuitReportLeavesTheProjectReport)
{
    Shell s;
    fs::remove(s.programa + "/ZelBt04.zel");
    ASSERT_TRUE(s.Start());
    ASSERT_EQ(s.host.messages.size(), 1u);
    EXPECT_NE(s.host.messages[0].text.find("Problema no CRYSTAL"), std::string::npos) << s.host.messages[0].text;
    EXPECT_NE(s.app.m_pProjectReport, nullptr);
    EXPECT_EQ(s.app.m_pCircuitReport, nullptr);
    // Every subreport slot is null as well, so nothing is left half built from the missing circuit
    // report.
    for (Crystal* sub : s.app.m_pSubreports)
        EXPECT_EQ(sub, nullptr);
    EXPECT_EQ(s.app.Projetos().size(), 1u);
}

TEST(LvsizeApp, WithoutTemplateTheProjectHasOnlyTheRootAndThereIsNoClipboard)
{
    Shell s;
    fs::remove(s.programa + "/ZelBt02.zel");
    ASSERT_TRUE(s.Start());
    // Unlike a missing catalogue or report, a missing template raises no message.
    EXPECT_TRUE(s.host.messages.empty());
    EXPECT_EQ(s.app.m_pClipboardDb, nullptr);
    EXPECT_EQ(s.Doc().m_pDatabase, nullptr);
    EXPECT_EQ(s.Arvore(), "Origem");
    // With no template, neither a working copy nor a clipboard database is made, so nothing goes
    // to the temporary folder.
    EXPECT_EQ(s.TempCopies(), 0);
}

TEST(LvsizeApp, OpeningAFileAlreadyOpenActivatesItsWindow)
{
    Shell s;
    const std::string projeto = s.Exemplo();
    ASSERT_TRUE(s.Start({projeto}));
    // The first project's address is kept so the reopen below can be compared with it.
    CLvsizeApp::Projeto* primeiro = &s.Ativo();
    ASSERT_TRUE(s.Command(ID_FILE_NEW));
    ASSERT_EQ(s.app.Projetos().size(), 2u);
    EXPECT_NE(&s.Ativo(), primeiro);

    // abrir is the answer the fixture gives to the open dialog.
    s.abrir = s.dir.File("./exemplo.lvp");  // the same file by another spelling
    ASSERT_TRUE(s.Command(ID_FILE_OPEN));
    EXPECT_EQ(s.app.Projetos().size(), 2u) << "no second working copy";
    EXPECT_EQ(&s.Ativo(), primeiro);
    // Two projects' working copies plus the clipboard give 3. The reopen did not add a fourth.
    EXPECT_EQ(s.TempCopies(), 3);
}

TEST(LvsizeApp, SaveAsThenCloseAskingAboutChanges)
{
    Shell s;
    ASSERT_TRUE(s.Start());
    s.Doc().m_pDatabase->Execute("INSERT INTO circuito(circuito_sequencial,circuito_codigo) VALUES (1,'C1')");
    // The flag is set by hand alongside the raw SQL, so the save and close paths see a changed
    // project.
    s.Doc().SetModifiedFlag(true);

    // Save of an untitled project goes through the save dialog; cancelling it saves nothing.
    s.salvarComo = "";
    s.Command(ID_FILE_SAVE);
    EXPECT_TRUE(s.Doc().IsModified());
    // The name is given without an extension, and the checks below find the file as obra.lvp.
    s.salvarComo = s.dir.File("obra");
    s.Command(ID_FILE_SAVE);
    EXPECT_FALSE(s.Doc().IsModified());
    EXPECT_EQ(s.Doc().GetTitle(), "obra");
    EXPECT_EQ(zeltest::QueryText(s.dir.File("obra.lvp"), "SELECT circuito_codigo FROM circuito"), "C1");
    // Saving under a name adds it to the profile's recent-file list as File1.
    EXPECT_NE(Conteudo(s.dir.File("Lvsize.ini")).find("File1=" + s.dir.File("obra.lvp")), std::string::npos);

    // Closing a modified project: Cancel keeps it, No closes it without saving.
    s.Doc().m_pDatabase->Execute("UPDATE circuito SET circuito_codigo='C2'");
    s.Doc().SetModifiedFlag(true);
    // AnswerMessage gives the reply the next message box will receive.
    s.host.AnswerMessage(IDCANCEL);
    s.Command(ID_FILE_CLOSE);
    ASSERT_EQ(s.app.Projetos().size(), 1u);
    // Only one question has been asked at this point, and its text names the project's title.
    ASSERT_EQ(s.host.messages.size(), 1u);
    EXPECT_EQ(s.host.messages[0].text, "Salvar as alterações em obra?");
    s.host.AnswerMessage(IDNO);
    s.Command(ID_FILE_CLOSE);
    EXPECT_TRUE(s.app.Projetos().empty());
    // The No answer discarded the C2 update, so the file still holds the value saved before it.
    EXPECT_EQ(zeltest::QueryText(s.dir.File("obra.lvp"), "SELECT circuito_codigo FROM circuito"), "C1");
    EXPECT_EQ(s.TempCopies(), 1) << "only the clipboard is left";
    // With no project left, Save is disabled.
    EXPECT_FALSE(s.Enabled(ID_FILE_SAVE));

    // The recent-file entry opens it again.
    ASSERT_TRUE(s.Enabled(ID_FILE_MRU_FILE1));
    s.Command(ID_FILE_MRU_FILE1);
    ASSERT_EQ(s.app.Projetos().size(), 1u);
    // The reopened file shows the inserted circuit C1 as the root's only child.
    EXPECT_EQ(s.Arvore(), "Origem(C1)");
}

TEST(LvsizeApp, TheRecentFileListComesFromTheProfile)
{
    Shell s;
    const std::string projeto = s.Exemplo();
    std::ofstream(s.dir.File("Lvsize.ini")) << "[Outra]\nChave=1\n[Recent File List]\nFile1=" << projeto
                                            << "\nfile2=/nao/existe.lvp\n";
    ASSERT_TRUE(s.Start());
    const CMenu::Item* item = s.Frame().GetCurrentMenu().FindItem(ID_FILE_MRU_FILE1);
    ASSERT_NE(item, nullptr);
    // Menu entries are numbered with an accelerator, so the text is "&1 " followed by the full
    // path.
    EXPECT_EQ(item->text, "&1 " + projeto);
    EXPECT_NE(s.Frame().GetCurrentMenu().FindItem(ID_FILE_MRU_FILE1 + 1), nullptr);

    // An entry that does not open any more leaves the list; the other sections stay.
    s.Command(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(s.Errors(), 1);
    EXPECT_EQ(s.Frame().GetCurrentMenu().FindItem(ID_FILE_MRU_FILE1 + 1), nullptr);
    const std::string perfil = Conteudo(s.dir.File("Lvsize.ini"));
    EXPECT_NE(perfil.find("[Outra]\nChave=1"), std::string::npos) << perfil;
    EXPECT_EQ(perfil.find("existe"), std::string::npos) << perfil;
}

TEST(LvsizeApp, ExitLeavesNoTemporaryCopyBehind)
{
    Shell s;
    ASSERT_TRUE(s.Start({s.Exemplo()}));
    s.Command(ID_FILE_NEW);
    EXPECT_EQ(s.TempCopies(), 3);
    // ExitInstance is called directly, without the exit command, so no question about changes is
    // asked.
    s.app.ExitInstance();
    EXPECT_EQ(s.TempCopies(), 0);
    // After exit, neither the context nor the app keeps a catalogue or clipboard pointer.
    EXPECT_EQ(AppContext().m_pReferenceDb, nullptr);
    EXPECT_EQ(s.app.m_pClipboardDb, nullptr);
}

// A killed program leaves its working copies in the temporary folder: the next start removes them, and only
// them - never another program's live files, another user's, a link or a folder, or a name it does not make.
TEST(LvsizeApp, StartRemovesWhatKilledRunsLeftButNeverALiveProgramsFiles)
{
    Shell s;
    const fs::path tmp = s.dir.File("tmp");
    const auto criar = [&](const std::string& nome) {
        std::ofstream(tmp / nome) << "x";
        return (tmp / nome).string();
    };
    // The two dead names are "ZEL" followed by six letters or digits. Each of the four foreign
    // names differs from that pattern in length, extension, separator or letter case.
    for (const char* morto : {"ZELab12CD", "ZELZZ9900"})
        criar(morto);
    for (const char* alheio : {"ZELab12C", "ZELab12CD.txt", "ZEL-ab12C", "zelab12cd"})
        criar(alheio);
    fs::create_directory(tmp / "ZELpasta1");
    const std::string fora = s.dir.File("fora.txt");
    std::ofstream(fora) << "de outro";
    fs::create_symlink(fora, tmp / "ZELlink01");
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(criar("ZELdeoutro").c_str(), 65534, 65534), 0);
    }

    // Another Lvsize working on a project: its working copy is in the same folder.
    const std::string projeto = s.Exemplo("vivo.lvp");
    const std::string modelo = s.programa + "/ZelBt02.zel";
    // The other program opens its project and calls esperar before its update. The test counts
    // files and starts only after Pronto reports it ready.
    zeltest::ProgramaVivo outro([&](const std::function<void()>& esperar) {
        CLvsizeDoc doc;
        doc.m_strTemplateFile = modelo;
        if (!doc.OnOpenDocument(projeto))
            return 1;
        esperar();
        // After this program's start its working copy is whole and saves.
        doc.m_pDatabase->Execute("UPDATE circuito SET circuito_codigo='VIVO' WHERE circuito_sequencial=1");
        return doc.OnSaveDocument(projeto) ? 0 : 2;
    });
    ASSERT_TRUE(outro.Pronto());
    std::set<std::string> antes;
    for (const auto& e : fs::directory_iterator(tmp))
        antes.insert(e.path().filename().string());
    // 2 dead + 4 foreign + 1 folder + 1 link + the live working copy = 9, plus 1 for the file
    // given to another owner when running as root.
    ASSERT_EQ(antes.size(), 9u + (::geteuid() == 0 ? 1u : 0u)) << "the live program's working copy among them";

    ASSERT_TRUE(s.Start());
    for (const std::string& nome : antes) {
        const bool morto = nome == "ZELab12CD" || nome == "ZELZZ9900";
        // symlink_status checks the link itself, so a removed link is seen as gone even though its
        // target still exists.
        EXPECT_EQ(fs::exists(fs::symlink_status(tmp / nome)), !morto) << nome;
    }
    size_t depois = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(tmp))
        ++depois;
    // Two dead copies are removed and this run adds its working copy and clipboard, so the count
    // is unchanged.
    EXPECT_EQ(depois, antes.size() - 2 + 2) << "this run's working copy and clipboard added";
    EXPECT_EQ(zeltest::ReadFile(fora), "de outro");
    EXPECT_EQ(outro.Encerrar(), 0);
    // The live program saved through its working copy after this start, which shows the copy was
    // not removed under it.
    EXPECT_EQ(zeltest::QueryText(projeto, "SELECT circuito_codigo FROM circuito WHERE circuito_sequencial=1"), "VIVO");
}

// A project sizing killed half way leaves its working copy and the engine's journal of it in the temporary
// folder (and a killed commit over two files a super-journal): the next start removes them all. A live
// program's working copy keeps its journal.
TEST(LvsizeApp, StartRemovesTheJournalsKilledRunsLeftInTheTemporaryFolder)
{
    Shell s;
    const fs::path tmp = s.dir.File("tmp");
    const std::string modelo = s.programa + "/ZelBt02.zel";
    // The transaction is begun and never committed, so the engine's journal stays beside the
    // working copy.
    const auto calculando = [&](CLvsizeDoc& doc, const std::string& projeto) {
        doc.m_strTemplateFile = modelo;
        if (!doc.OnOpenDocument(projeto))
            return false;
        doc.m_pDatabase->BeginTrans();
        doc.m_pDatabase->Execute("UPDATE circuito SET circuito_calculado=-1, secao_nominal=2.5");
        return true;
    };
    const std::string morto = s.Exemplo("morto.lvp");
    // The child kills itself in the middle of the transaction. A result of -1 marks a killed
    // process.
    const int r = zeltest::EmOutroProcesso([&] {
        CLvsizeDoc doc;
        if (!calculando(doc, morto))
            return 1;
        ::kill(::getpid(), SIGKILL);
        return 2;
    });
    ASSERT_EQ(r, -1) << "killed";
    std::string copia;
    // At this point only the dead copy and its journal are in the folder, and only the copy has a
    // 9-character name.
    for (const auto& e : fs::directory_iterator(tmp))
        if (e.path().filename().string().size() == 9)
            copia = e.path().filename().string();
    ASSERT_TRUE(fs::exists(tmp / (copia + "-journal"))) << copia;
    // Both files are written by hand: one next to the dead copy, one whose working copy no longer
    // exists.
    std::ofstream(tmp / (copia + "-mj1A2B3C9D4")) << "super-journal de um commit em dois arquivos";
    std::ofstream(tmp / "ZELsozinh-journal") << "o arquivo dele já foi apagado";

    const std::string vivo = s.Exemplo("vivo.lvp");
    zeltest::ProgramaVivo outro([&](const std::function<void()>& esperar) {
        CLvsizeDoc doc;
        if (!calculando(doc, vivo))
            return 1;
        esperar();
        doc.m_pDatabase->CommitTrans();
        return 0;
    });
    ASSERT_TRUE(outro.Pronto());
    std::set<std::string> vivos;
    for (const auto& e : fs::directory_iterator(tmp))
        if (e.path().filename().string().find(copia) != 0 && e.path().filename() != "ZELsozinh-journal")
            vivos.insert(e.path().filename().string());
    ASSERT_EQ(vivos.size(), 2u) << "the live working copy and its journal";

    ASSERT_TRUE(s.Start());
    EXPECT_EQ(s.Errors(), 0) << s.host.Transcript();
    // Every leftover belonging to the dead copy is gone, including the hand-written orphan
    // journal.
    for (const std::string& nome : {copia, copia + "-journal", copia + "-mj1A2B3C9D4", std::string("ZELsozinh-journal")})
        EXPECT_FALSE(fs::exists(tmp / nome)) << nome;
    for (const std::string& nome : vivos)
        EXPECT_TRUE(fs::exists(tmp / nome)) << nome;
    EXPECT_EQ(outro.Encerrar(), 0);
}

// A device save killed in Protdev (or a power loss) leaves the library half written with its journal beside
// it. Lvsize, which only reads the library, has the change undone at its start, under the library's lock,
// says nothing of it, and sizes with the devices as they were.
TEST(LvsizeApp, ALibraryAKilledDeviceSaveLeftHalfWrittenIsSizedWithAtOnce)
{
    // The baseline is computed in an inner scope with an untouched library. That shell ends before
    // the second one breaks its library.
    std::string esperado;
    {
        Shell s;
        ASSERT_TRUE(s.Start({s.Exemplo()}));
        s.Command(ID_PROJETO_CALCULAR);
        ASSERT_EQ(s.Errors(), 0) << s.host.Transcript();
        esperado = s.Q("SELECT group_concat(circuito_codigo || ' ' || circuito_calculado || ' ' || secao_nominal || ' ' || "
                       "circuito_corrente_nominal_dispositivo_protecao, '; ') FROM circuito");
        ASSERT_NE(esperado.find("-1"), std::string::npos) << esperado;
    }
    Shell s;
    const std::string biblioteca = s.programa + "/ZelBt01.zel";
    ASSERT_TRUE(zeltest::KillWriterMidChange(
        biblioteca, "DELETE FROM disjuntor_pontos_curva; DELETE FROM fusivel_corrente_nominal;"
                    "UPDATE disjuntor_corrente_nominal SET disjuntor_corrente_nominal=disjuntor_corrente_nominal+1;"
                    "UPDATE dispositivo_protecao SET dispositivo_protecao_descricao=hex(randomblob(12));"));
    ASSERT_TRUE(s.Start({s.Exemplo()}));
    EXPECT_TRUE(s.host.messages.empty()) << s.host.Transcript();
    s.Command(ID_PROJETO_CALCULAR);
    EXPECT_EQ(s.Errors(), 0) << s.host.Transcript();
    EXPECT_EQ(s.Q("SELECT group_concat(circuito_codigo || ' ' || circuito_calculado || ' ' || secao_nominal || ' ' || "
                  "circuito_corrente_nominal_dispositivo_protecao, '; ') FROM circuito"),
              esperado);
    // The journal is gone after the start, which shows the half-written change was undone and not
    // left pending.
    EXPECT_FALSE(fs::exists(biblioteca + "-journal"));
}

// Start-up changes no mode of the user's files: a data folder and a library the user made read-only stay so,
// and a link in the folder is never followed to a file outside it.
TEST(LvsizeApp, StartLeavesTheModesOfTheUsersFilesAlone)
{
    Shell s;
    const std::string dados = s.dir.File("dados");
    fs::create_directories(dados);
    fs::rename(s.programa + "/ZelBt01.zel", dados + "/ZelBt01.zel");
    std::ofstream(dados + "/empresa.zel") << "Engenharia";
    const std::string fora = s.dir.File("fora.txt");
    std::ofstream(fora) << "de outro";
    fs::create_symlink(fora, dados + "/ligacao.txt");
    ::chmod(fora.c_str(), 0440);
    ::chmod((dados + "/ZelBt01.zel").c_str(), 0444);
    ::chmod((dados + "/empresa.zel").c_str(), 0400);
    ::chmod(dados.c_str(), 0555);
    s.context.dataFolder = dados;
    ASSERT_TRUE(s.Start());
    EXPECT_EQ(s.Errors(), 0) << s.host.Transcript();
    const auto modo = [](const std::string& path) {
        // Only permission and special bits are compared, because the mask 07777 drops the
        // file-type bits.
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mode & 07777;
    };
    EXPECT_EQ(modo(dados), 0555u);
    EXPECT_EQ(modo(dados + "/ZelBt01.zel"), 0444u);
    EXPECT_EQ(modo(dados + "/empresa.zel"), 0400u);
    EXPECT_EQ(modo(fora), 0440u);
    ::chmod(dados.c_str(), 0755);
}

// A pipe in the library's place: the start neither hangs nor updates it; the catalogue's open refuses it
// once, by name, and the program runs.
TEST(LvsizeApp, APipeInPlaceOfTheLibraryIsRefusedOnceByNameWithoutHanging)
{
    // A FIFO is created where the library should be.
    Shell s;
    const std::string dados = s.dir.File("xdg/zel");
    fs::create_directories(dados);
    ASSERT_EQ(::mkfifo((dados + "/ZelBt01.zel").c_str(), 0644), 0);
    // The child sets an alarm so that a hang ends the process, which shows up as -1. Each other
    // nonzero result names the check that failed: 1 for a message at StartOnUserDataFolder, 2 for
    // a failed Start, 3 for a wrong message count or an open catalogue, 4 for the wrong text.
    const int resultado = zeltest::EmOutroProcesso([&] {
        ::alarm(20);
        ::setenv("XDG_DATA_HOME", s.dir.File("xdg").c_str(), 1);
        std::vector<std::string> args;
        StartOnUserDataFolder(s.programa, SuiteData::DeviceLibrary, args);
        if (!s.host.messages.empty())
            return 1;
        if (!s.Start())
            return 2;
        if (s.host.messages.size() != 1 || s.app.m_pReferenceDb->IsOpen())
            return 3;
        // The message must name the exact path and say the file is not a regular file.
        return s.host.messages[0].text == "Encontrado ERRO : '" + dados + "/ZelBt01.zel' não é um arquivo de dados: não é "
                                          "um arquivo comum."
                   ? 0
                   : 4;
    });
    EXPECT_EQ(resultado, 0) << "-1: the start hung";
}

TEST(LvsizeApp, ExitAsksForEveryModifiedProject)
{
    Shell s;
    ASSERT_TRUE(s.Start({s.Exemplo()}));
    bool saiu = false;
    // onExit records that the exit really happened.
    s.app.onExit = [&] { saiu = true; };
    s.Doc().SetModifiedFlag(true);
    // A Cancel answer to the save question aborts the exit.
    s.host.AnswerMessage(IDCANCEL);
    s.Command(ID_APP_EXIT);
    EXPECT_FALSE(saiu);
    // A Yes answer saves the project to its own file, after which the exit goes ahead.
    s.host.AnswerMessage(IDYES);
    s.Command(ID_APP_EXIT);
    EXPECT_TRUE(saiu);
    EXPECT_FALSE(s.Doc().IsModified()) << "saved to its own file";
}

TEST(LvsizeApp, AboutBoxAndTheDialogsOfTheBuild)
{
    Shell s;
    s.duplos = false;
    ASSERT_TRUE(s.Start({s.Exemplo()}));
    // The about box is scripted to close with OK. Other dialogs are left unscripted.
    s.host.OnDialog(IDD_ABOUTBOX, [](DialogDriver& d) { d.Click(IDOK); });
    s.Command(ID_LVSIZE_APP_ABOUT);
    EXPECT_NE(s.host.Transcript().find("open 100 \"Sobre Zel\""), std::string::npos) << s.host.Transcript();
    // The company dialog (160) and, on a circuit, the protection-device dialog open (unscripted: cancelled).
    s.Command(ID_EMPRESA);
    EXPECT_NE(s.host.Transcript().find("open 160"), std::string::npos) << s.host.Transcript();
    s.Select("ILUM-01");
    s.Command(ID_CIRCUITO_DISPOSITIVO_PROTECAO);
    EXPECT_EQ(s.Errors(), 0) << s.host.Transcript();
    // The cancelled dialogs left the project unchanged.
    EXPECT_FALSE(s.Doc().IsModified());
}
