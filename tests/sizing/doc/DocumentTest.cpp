// The project document: working copies, the save through a file beside the target and a rename, the title.
#include "DocumentoFixture.h"

#include "DaoDatabase.h"
#include "LvsizeDoc.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

using namespace lvsize;

TEST_F(Documento, NewWorksOnACopyOfTheTemplateAndCloseRemovesIt)
{
    CLvsizeDoc doc;
    doc.m_strTemplateFile = modelo;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_NE(doc.m_pDatabase, nullptr);
    EXPECT_EQ(doc.GetTitle(), "Projeto_LVSIZE_sem_nome");
    EXPECT_FALSE(doc.IsModified());
    // The copy's name comes from its database, so it must differ from the template, and exactly
    // one ZEL-named file appears in tmp.
    const std::string copia = doc.m_pDatabase->GetName();
    EXPECT_NE(copia, modelo);
    EXPECT_EQ(Temporarios(), 1);
    doc.m_pDatabase->Execute("INSERT INTO circuito(circuito_sequencial,circuito_codigo) VALUES (1,'C1')");
    // The row goes only into the working copy, so the template's count stays at zero.
    EXPECT_EQ(zeltest::QueryText(modelo, "SELECT COUNT(*) FROM circuito"), "0") << "the template is never written";
    EXPECT_EQ(zeltest::QueryText(copia, "PRAGMA journal_mode"), "delete");
    // DeleteContents drops the database pointer and also deletes the copy file.
    doc.DeleteContents();
    EXPECT_EQ(doc.m_pDatabase, nullptr);
    EXPECT_FALSE(fs::exists(copia));
    EXPECT_EQ(Temporarios(), 0);
}

TEST_F(Documento, NewWithoutTemplateStaysOpenWithoutDatabaseAndCannotBeSavedOverAFile)
{
    CLvsizeDoc doc;
    doc.m_strTemplateFile = dir.File("nao-existe.zel");
    // A missing template still returns true, shows no message, and leaves no database.
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_pDatabase, nullptr);
    EXPECT_EQ(doc.GetTitle(), "Projeto_LVSIZE_sem_nome");
    EXPECT_EQ(Temporarios(), 0) << "the unused temporary name is removed";
    EXPECT_TRUE(mensagens.shown.empty());

    const std::string alvo = ProjetoComLinhas("bom.lvp");
    doc.SetModifiedFlag(true);
    // With no database, the save fails with one message, the target's counts stay unchanged, and
    // the modified flag stays set.
    EXPECT_FALSE(doc.OnSaveDocument(alvo));
    EXPECT_EQ(mensagens.shown.size(), 1u);
    EXPECT_EQ(Contagens(alvo), "2,1,1,1,1,1") << "the last good file is untouched";
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(Documento, OpenSaveRoundTripCopiesEveryRowOfTheFiveTablesAndTheProjectRow)
{
    const std::string origem = ProjetoComLinhas("origem.lvp");
    CLvsizeDoc doc;
    doc.m_strTemplateFile = modelo;
    ASSERT_TRUE(doc.OnOpenDocument(origem));
    // The title follows the path with its extension dropped.
    doc.SetPathName(origem);
    EXPECT_EQ(doc.GetTitle(), "origem");
    // This extra carga row is why the saved counts read 2 in the third place.
    doc.m_pDatabase->Execute("INSERT INTO carga(circuito_sequencial,carga_sequencial) VALUES (2,2)");
    doc.SetModifiedFlag(true);

    // Saved under another name (a folder with an apostrophe, a semicolon and a bracket in it).
    fs::create_directories(dir.File("o'brien;[x]"));
    const std::string destino = dir.File("o'brien;[x]/copia.lvp");
    ASSERT_TRUE(doc.OnSaveDocument(destino));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Contagens(destino), "2,1,2,1,1,1");
    // The apostrophe written as QD''1 by the fixture must come back as QD'1.
    EXPECT_EQ(zeltest::QueryText(destino, "SELECT circuito_codigo FROM circuito WHERE circuito_sequencial=1"), "QD'1");
    EXPECT_EQ(zeltest::QueryText(destino, "SELECT projeto_cliente FROM projeto"), "Cliente");
    // Contagens uses the fixture's table order.
    EXPECT_EQ(Contagens(origem), "2,1,1,1,1,1") << "Salvar como leaves the previous file as it was";
    // Nothing is left beside the target.
    int arquivos = 0;
    // One regular file means no temporary file is left beside the target.
    for (const auto& e : fs::directory_iterator(dir.File("o'brien;[x]")))
        arquivos += e.is_regular_file();
    EXPECT_EQ(arquivos, 1);
    EXPECT_TRUE(mensagens.shown.empty());
}

TEST_F(Documento, SavingAgainReplacesTheTemplatesProjectRows)
{
    // A template whose projeto table is not empty: its rows must not reach the saved file.
    zeltest::RunSql(modelo, "INSERT INTO projeto(projeto_cliente) VALUES ('do modelo')");
    CLvsizeDoc doc;
    doc.m_strTemplateFile = modelo;
    ASSERT_TRUE(doc.OnNewDocument());
    // The working copy starts with the template's projeto row, which is removed here.
    doc.m_pDatabase->Execute("DELETE FROM projeto");
    doc.m_pDatabase->Execute("INSERT INTO projeto(projeto_cliente) VALUES ('do projeto')");
    const std::string alvo = dir.File("novo.lvp");
    ASSERT_TRUE(doc.OnSaveDocument(alvo));
    // The second save over an existing target must replace its projeto rows, not append to them,
    // so group_concat returns only one value.
    ASSERT_TRUE(doc.OnSaveDocument(alvo));
    EXPECT_EQ(zeltest::QueryText(alvo, "SELECT group_concat(projeto_cliente) FROM projeto"), "do projeto");
}

TEST_F(Documento, AFailedSaveLeavesTheTargetIntactAndNoTemporaryFile)
{
    const std::string alvo = ProjetoComLinhas("alvo.lvp");
    CLvsizeDoc doc;
    doc.m_strTemplateFile = modelo;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_pDatabase->Execute("INSERT INTO circuito(circuito_sequencial,circuito_codigo) VALUES (7,'NOVO')");
    // A working copy that lost one of its tables: copying its rows fails half-way.
    doc.m_pDatabase->Execute("DROP TABLE motor");
    doc.SetModifiedFlag(true);
    // The missing motor table makes the row copy fail after the circuito rows have already been
    // read.
    EXPECT_FALSE(doc.OnSaveDocument(alvo));
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_NE(mensagens.shown[0].text.find("Encontrado ERRO"), std::string::npos) << mensagens.shown[0].text;
    EXPECT_EQ(Contagens(alvo), "2,1,1,1,1,1");
    EXPECT_TRUE(doc.IsModified());
    int arquivos = 0;
    for (const auto& e : fs::directory_iterator(dir.Path()))
        arquivos += e.path().filename().string().rfind("alvo.lvp", 0) == 0;
    EXPECT_EQ(arquivos, 1) << "the temporary file beside the target is gone";
}

TEST_F(Documento, ReadOnlyTargetIsRefused)
{
    const std::string alvo = ProjetoComLinhas("protegido.lvp");
    ::chmod(alvo.c_str(), 0444);
    CLvsizeDoc doc;
    doc.m_strTemplateFile = modelo;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetModifiedFlag(true);
    EXPECT_FALSE(doc.OnSaveDocument(alvo));
    EXPECT_EQ(mensagens.shown.size(), 1u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Contagens(alvo), "2,1,1,1,1,1");
}

TEST_F(Documento, OpenFailuresReportAndLeaveNoWorkingCopy)
{
    CLvsizeDoc doc;
    doc.m_strTemplateFile = modelo;
    EXPECT_FALSE(doc.OnOpenDocument(dir.File("nao-existe.lvp")));
    const std::string lixo = dir.File("lixo.lvp");
    std::ofstream(lixo) << "isto nao e um banco de dados, apenas texto suficiente para parecer um arquivo.";
    // A text file is not a database; each failed open adds one message, two in all, and neither
    // leaves a working copy.
    EXPECT_FALSE(doc.OnOpenDocument(lixo));
    EXPECT_EQ(doc.m_pDatabase, nullptr);
    EXPECT_EQ(mensagens.shown.size(), 2u);
    EXPECT_EQ(Temporarios(), 0);
}

TEST(DocumentoTitulo, FromPath)
{
    // The title is the last path component with only its last extension dropped; both slash and
    // backslash separate components, an uppercase extension is dropped too, a dot in a folder name
    // is ignored, and a trailing dot is removed.
    const std::pair<const char*, const char*> casos[] = {
        {"/home/eng/obra.lvp", "obra"},
        {"/home/eng/obra.rev2.final.lvp", "obra.rev2.final"},
        {"/home/eng.v1/obra", "obra"},
        {"C:\\Calc\\Projeto A.LVP", "Projeto A"},
        {"obra.", "obra"},
    };
    for (const auto& [path, titulo] : casos)
        EXPECT_EQ(CLvsizeDoc::TitleFromPath(path), titulo) << path;
}
