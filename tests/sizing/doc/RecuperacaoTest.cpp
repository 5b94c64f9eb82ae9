// What a crash or a hostile file leaves a project with, and where its working copy lives: a pipe named like
// a project, a project a killed writer left half changed, saves at the longest paths the system takes,
// what a killed save and a killed sizing leave behind, and messages that name the temporary folder when the
// failure is there.
#include "DocumentoFixture.h"
#include "DiscoCheio.h"

#include "AppServices.h"
#include "DaoDatabase.h"
#include "DaoRecordsetManual.h"
#include "LvsizeDoc.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lvsize;

using zeltest::EmOutroProcesso;

namespace {

std::set<std::string> Nomes(const fs::path& pasta)
{
    std::set<std::string> nomes;
    for (const auto& e : fs::directory_iterator(pasta))
        if (e.path().filename() != "ZEL.LOG")
            nomes.insert(e.path().filename().string());
    return nomes;
}

// A folder whose path, with the separator after it, is exactly bytes long, made of names of at most 200
// bytes under base.
std::string PastaDeComprimento(const std::string& base, size_t bytes)
{
    std::string pasta = base;
    while (pasta.size() + 1 < bytes) {
        const size_t falta = bytes - 1 - pasta.size();  // "/" and a name
        const size_t nome = falta <= 201 ? falta - 1 : std::min<size_t>(200, falta - 1 - 20);
        pasta += "/" + std::string(nome, 'p');
    }
    fs::create_directories(pasta);
    return pasta;
}

}  // namespace

// "mkfifo obra.lvp" then Projeto > Abrir (or the command line): the open would wait for a writer for ever,
// and the unsaved work of the other projects could only be lost. It is refused at once, by name.
TEST_F(Documento, APipeNamedLikeAProjectIsRefusedAtOnceByName)
{
    const std::string pipe = dir.File("obra.lvp");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const int resultado = EmOutroProcesso([&] {
        ::alarm(10);  // a hang ends the child, and fails the test
        CLvsizeDoc doc;
        doc.m_strTemplateFile = modelo;
        if (doc.OnOpenDocument(pipe) || doc.m_pDatabase)
            return 1;
        if (mensagens.shown.size() != 1)
            return 2;
        return mensagens.shown[0].text == "Encontrado ERRO : O arquivo '" + pipe +
                                              "' não é um arquivo comum (um pipe, um socket ou um dispositivo): não é "
                                              "um projeto do Lvsize. Nada foi aberto."
                   ? 0
                   : 3;
    });
    EXPECT_EQ(resultado, 0) << "-1: the open hung";
    EXPECT_EQ(Temporarios(), 0);
    struct stat st {};
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "left as it was";
}

// The system takes paths of up to 4095 bytes; the engine only half of that. A save writes its new file
// where the engine reaches it, on the target's file system, and renames it over the target.
TEST_F(Documento, SavesWorkAtAnyPathTheSystemTakes)
{
    for (size_t bytes : {459u, 506u, 600u, 1200u, 4000u}) {
        SCOPED_TRACE(bytes);
        mensagens.shown.clear();
        const std::string pasta = PastaDeComprimento(dir.File("obras"), bytes - std::string("obra.lvp").size());
        const std::string obra = pasta + "/obra.lvp";
        ASSERT_EQ(obra.size(), bytes);
        // Made under a short name: the engine cannot reach the long one.
        fs::rename(ProjetoComLinhas("curto.lvp"), obra);
        {
            CLvsizeDoc doc;
            doc.m_strTemplateFile = modelo;
            ASSERT_TRUE(doc.OnOpenDocument(obra)) << (mensagens.shown.empty() ? "" : mensagens.shown[0].text);
            doc.m_pDatabase->Execute("UPDATE circuito SET circuito_codigo='SALVO' WHERE circuito_sequencial=1");
            EXPECT_TRUE(doc.OnSaveDocument(obra)) << (mensagens.shown.empty() ? "" : mensagens.shown[0].text);
            // A save under another long name too.
            EXPECT_TRUE(doc.OnSaveDocument(pasta + "/copia.lvp"))
                << (mensagens.shown.empty() ? "" : mensagens.shown.back().text);
        }
        EXPECT_TRUE(mensagens.shown.empty());
        EXPECT_EQ(Nomes(pasta), (std::set<std::string>{"obra.lvp", "copia.lvp"}));
        for (const char* nome : {"obra.lvp", "copia.lvp"}) {
            fs::rename(pasta + "/" + nome, dir.File("curto.lvp"));
            EXPECT_EQ(zeltest::QueryText(dir.File("curto.lvp"),
                                         "SELECT circuito_codigo FROM circuito WHERE circuito_sequencial=1"),
                      "SALVO");
            EXPECT_EQ(Contagens(dir.File("curto.lvp")), "2,1,1,1,1,1");
            fs::remove(dir.File("curto.lvp"));
        }
        fs::remove_all(dir.File("obras"));
    }
    EXPECT_EQ(Nomes(dir.Path()), (std::set<std::string>{"ZelBt02.zel", "tmp"})) << "nothing left";
    EXPECT_EQ(Temporarios(), 0);
}

// A project a killed writer left half changed (its journal beside it): the open undoes the change, under the
// project's lock, and works on the project as its last complete change left it. Where the project may not
// be written, the journal goes with the working copy and the change is undone there.
TEST_F(Documento, AProjectAKilledWriterLeftHalfChangedOpensAsItsLastCompleteChange)
{
    const std::string obra = Projeto("obra.lvp", "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM c WHERE i<3000) "
                                                 "INSERT INTO circuito(circuito_sequencial,circuito_codigo) "
                                                 "SELECT i, 'C' || i FROM c;");
    ASSERT_TRUE(zeltest::KillWriterMidChange(
        obra, "UPDATE circuito SET circuito_codigo=hex(randomblob(10)); DELETE FROM circuito WHERE circuito_sequencial>10;"));
    {
        CLvsizeDoc doc;
        doc.m_strTemplateFile = modelo;
        ASSERT_TRUE(doc.OnOpenDocument(obra)) << (mensagens.shown.empty() ? "" : mensagens.shown[0].text);
        EXPECT_TRUE(mensagens.shown.empty());
        EXPECT_EQ(zeltest::QueryText(doc.m_pDatabase->GetName(),
                                     "SELECT count(*) || ' ' || max(circuito_codigo) FROM circuito"),
                  "3000 C999");
        EXPECT_FALSE(fs::exists(obra + "-journal"));
    }
    EXPECT_EQ(zeltest::QueryText(obra, "SELECT count(*) FROM circuito"), "3000");

    // A project the user may not write (another user runs the program: root may write anything).
    ASSERT_TRUE(zeltest::KillWriterMidChange(obra, "UPDATE circuito SET circuito_codigo='X';"));
    ::chmod(obra.c_str(), 0444);
    for (const std::string& pasta : {dir.Path().string(), dir.File("tmp")})
        ::chmod(pasta.c_str(), 0777);
    const int resultado = EmOutroProcesso([&] {
        if (::geteuid() == 0 && ::setuid(65534) != 0)
            return 10;
        CLvsizeDoc doc;
        doc.m_strTemplateFile = modelo;
        if (!doc.OnOpenDocument(obra))
            return 1;
        const std::string linha = zeltest::QueryText(doc.m_pDatabase->GetName(),
                                                     "SELECT count(*) || ' ' || max(circuito_codigo) FROM circuito");
        if (linha != "3000 C999" || !mensagens.shown.empty())
            return 2;
        doc.DeleteContents();
        return Temporarios() == 0 ? 0 : 3;
    });
    EXPECT_EQ(resultado, 0);
    EXPECT_TRUE(fs::exists(obra + "-journal")) << "the user's file is left as it was";
}

// The temporary folder missing, or its disk full: the message names that folder and the cause, not the
// project (whose own folder may be fine).
TEST_F(Documento, AMissingOrFullTemporaryFolderIsNamedAsSuch)
{
    const std::string obra = ProjetoComLinhas("obra.lvp");
    {
        ::setenv("TMPDIR", dir.File("nao-existe").c_str(), 1);
        CLvsizeDoc doc;
        doc.m_strTemplateFile = modelo;
        EXPECT_FALSE(doc.OnOpenDocument(obra));
        ASSERT_EQ(mensagens.shown.size(), 1u);
        EXPECT_EQ(mensagens.shown[0].text, "Encontrado ERRO : Não foi possível criar a cópia de trabalho de '" + obra +
                                               "' na pasta temporária '" + dir.File("nao-existe") +
                                               "': O arquivo ou a pasta não existe.");
        // A new project stays open without its data, and its save tells why.
        mensagens.shown.clear();
        EXPECT_TRUE(doc.OnNewDocument());
        EXPECT_FALSE(doc.OnSaveDocument(dir.File("nova.lvp")));
        ASSERT_EQ(mensagens.shown.size(), 1u);
        EXPECT_EQ(mensagens.shown[0].text,
                  "Encontrado ERRO : O projeto '" + dir.File("nova.lvp") +
                      "' não foi gravado: não há dados do projeto abertos (não foi possível criar a cópia de trabalho "
                      "na pasta temporária '" + dir.File("nao-existe") + "': O arquivo ou a pasta não existe).");
        ::setenv("TMPDIR", dir.File("tmp").c_str(), 1);
    }
    mensagens.shown.clear();
    const std::string tmp = dir.File("tmp");
    const int resultado = zeltest::EmDiscoPequeno(tmp, 256 * 1024, [&] {
        zeltest::Encher(tmp);
        CLvsizeDoc doc;
        doc.m_strTemplateFile = modelo;
        if (doc.OnOpenDocument(obra) || mensagens.shown.size() != 1)
            return 1;
        if (mensagens.shown[0].text != "Encontrado ERRO : Não foi possível gravar a cópia de trabalho de '" + obra +
                                           "' na pasta temporária '" + tmp + "': O disco está cheio.")
            return 2;
        return Temporarios() == 0 ? 0 : 3;
    });
    if (resultado == zeltest::kSemDiscoCheio)
        GTEST_SKIP() << "no small file system can be made here";
    EXPECT_EQ(resultado, 0);
}

// A cleaner of the temporary folder removed the working copy while the project was open: the user is told
// that, and that a save keeps the work - not that the project is read-only. The save does keep it.
TEST_F(Documento, AWorkingCopyRemovedFromTheTemporaryFolderIsToldAsSuchAndTheWorkCanStillBeSaved)
{
    const std::string obra = ProjetoComLinhas("obra.lvp");
    CLvsizeDoc doc;
    doc.m_strTemplateFile = modelo;
    ASSERT_TRUE(doc.OnOpenDocument(obra));
    doc.m_pDatabase->Execute("UPDATE circuito SET circuito_codigo='FEITO' WHERE circuito_sequencial=2");
    fs::remove(doc.m_pDatabase->GetName());
    try {
        doc.m_pDatabase->Execute("UPDATE circuito SET circuito_codigo='DEPOIS' WHERE circuito_sequencial=1");
        FAIL() << "written";
    } catch (const CDaoException& e) {
        ASSERT_TRUE(e.m_pErrorInfo);
        EXPECT_EQ(e.m_pErrorInfo->m_strDescription,
                  "A cópia de trabalho de '" + obra + "' foi apagada da pasta temporária '" + dir.File("tmp") +
                      "' por outro programa: as alterações não podem mais ser gravadas nela. Salve o projeto "
                      "(\"Salvar como\") e abra-o de novo.");
    }
    EXPECT_TRUE(doc.OnSaveDocument(dir.File("salvo.lvp"))) << (mensagens.shown.empty() ? "" : mensagens.shown[0].text);
    EXPECT_EQ(zeltest::QueryText(dir.File("salvo.lvp"), "SELECT circuito_codigo FROM circuito WHERE circuito_sequencial=2"),
              "FEITO");
}

// What a killed save left beside the project - its new file and the engine's journal of it - goes at the
// next save; a save still running in another program keeps both.
TEST_F(Documento, ASaveRemovesTheJournalAKilledSaveLeftBesideTheProject)
{
    const std::string obra = ProjetoComLinhas("obra.lvp");
    const auto salvamentoMorto = [&](const std::string& nome) {
        const std::string novo = dir.File(nome);
        fs::copy_file(obra, novo);
        EXPECT_TRUE(zeltest::KillWriterMidChange(novo, "DELETE FROM circuito; INSERT INTO circuito(circuito_sequencial,"
                                                       "circuito_codigo) SELECT 9, hex(zeroblob(2000));"));
        return novo;
    };
    salvamentoMorto("obra.lvp.ZELab12CD");
    salvamentoMorto("obra.lvp.ZELcd34EF");
    fs::remove(dir.File("obra.lvp.ZELcd34EF"));  // the journal alone
    const std::string vivo = salvamentoMorto("obra.lvp.ZELvivo01");
    zeltest::ProgramaVivo outro([&](const std::function<void()>& esperar) {
        const int fd = ::open(vivo.c_str(), O_RDONLY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            return 1;
        esperar();
        return 0;
    });
    ASSERT_TRUE(outro.Pronto());
    salvamentoMorto("outra.lvp.ZELab12CD");  // another project's

    CLvsizeDoc doc;
    doc.m_strTemplateFile = modelo;
    ASSERT_TRUE(doc.OnOpenDocument(obra));
    ASSERT_TRUE(doc.OnSaveDocument(obra));
    EXPECT_EQ(Nomes(dir.Path()),
              (std::set<std::string>{"ZelBt02.zel", "tmp", "obra.lvp", "obra.lvp.ZELvivo01", "obra.lvp.ZELvivo01-journal",
                                     "outra.lvp.ZELab12CD", "outra.lvp.ZELab12CD-journal"}));
    EXPECT_EQ(outro.Encerrar(), 0);
}
