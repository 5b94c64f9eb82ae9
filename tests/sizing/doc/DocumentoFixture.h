/*
 * Prepares each document test: SetUp copies the template into the scratch folder, points TMPDIR at
 * that folder's tmp subfolder, and installs a scoped application context that uses the recording
 * message service and a fixed clock. TearDown ends that scope and puts TMPDIR back. The helpers
 * build project files from the template plus SQL, count the working copies in tmp, and read six
 * table counts back as one string that tests compare against.
 */
#pragma once
// A scratch folder with the project template, a temporary folder of its own for the working copies, and a
// context that records the messages shown: what every project-document test starts from.

#include "AppContext.h"
#include "Clock.h"
#include "MessageService.h"
#include "OutroProcesso.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

class Documento : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tmp folder must exist before TMPDIR points at it, or working copies would have
        // nowhere to go.
        fs::create_directories(dir.File("tmp"));
        // The caller's TMPDIR is kept so that TearDown can restore it; an empty tmpdir means it
        // was unset.
        if (const char* t = std::getenv("TMPDIR"))
            tmpdir = t;
        ::setenv("TMPDIR", dir.File("tmp").c_str(), 1);
        modelo = dir.File("ZelBt02.zel");
        fs::copy_file(std::string(ZEL_DATA_DIR) + "/ZelBt02.zel", modelo);
        // The context is filled before escopo is built from it.
        contexto.messages = &mensagens;
        contexto.clock = &relogio;
        escopo.emplace(contexto);
    }
    void TearDown() override
    {
        // The scope is ended before TMPDIR is restored, reversing the order SetUp used.
        escopo.reset();
        if (tmpdir.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", tmpdir.c_str(), 1);
    }

    int Temporarios() const
    {
        // rfind at position 0 is a prefix test, so only entries whose names start with "ZEL" are
        // counted as working copies.
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir.File("tmp")))
            n += e.path().filename().string().rfind("ZEL", 0) == 0;
        return n;
    }
    // A project file: the template with the rows of the SQL.
    std::string Projeto(const std::string& nome, const std::string& sql)
    {
        const std::string path = dir.File(nome);
        // copy_file reports an error if the path already exists, so each name can be used once per
        // test.
        fs::copy_file(modelo, path);
        zeltest::RunSql(path, sql);
        return path;
    }
    // A project file holding one circuit of each kind of row.
    std::string ProjetoComLinhas(const std::string& nome)
    {
        // The doubled quote stores the code QD'1, circuit 2 becomes a child of circuit 1, and the
        // counts come out as "2,1,1,1,1,1".
        return Projeto(nome,
                        "INSERT INTO circuito(circuito_sequencial,circuito_codigo) VALUES (1,'QD''1'),(2,'C2');"
                        "UPDATE circuito SET circuito_sequencial_pai=1 WHERE circuito_sequencial=2;"
                        "INSERT INTO circuito_x_tabela_selecao VALUES (1,13,1);"
                        "INSERT INTO carga(circuito_sequencial,carga_sequencial,carga_potencia_ativa) VALUES (2,1,150);"
                        "INSERT INTO motor(circuito_sequencial,motor_sequencial,motor_corrente_regime) VALUES (2,1,15);"
                        "INSERT INTO circuito_impressao(circuito_sequencial,circuito_impressao_sequencial,tipo_dado_codigo) VALUES (1,1,2);"
                        "INSERT INTO projeto(projeto_cliente) VALUES ('Cliente');");
    }
    std::string Contagens(const std::string& path)
    {
        // Counts circuito, circuito_x_tabela_selecao, carga, motor, circuito_impressao and
        // projeto, in that order, joined by commas.
        return zeltest::QueryText(
            path, "SELECT (SELECT COUNT(*) FROM circuito)||','||(SELECT COUNT(*) FROM circuito_x_tabela_selecao)||','||"
                  "(SELECT COUNT(*) FROM carga)||','||(SELECT COUNT(*) FROM motor)||','||"
                  "(SELECT COUNT(*) FROM circuito_impressao)||','||(SELECT COUNT(*) FROM projeto)");
    }

    zeltest::TempDir dir;
    std::string tmpdir;
    std::string modelo;
    RecordingMessageService mensagens;
    FixedClock relogio{{2026, 12, 10, 11, 30, 0}};
    CAppContext contexto;
    // Held in an optional so that it is built only after SetUp has filled contexto, and ended
    // early with reset.
    std::optional<ScopedAppContext> escopo;
    // Declared after dir, so the scratch folder already exists when this member is built.
    zeltest::ScopedCurrentDir cwd{dir.Path()};
};

