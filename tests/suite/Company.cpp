// The company name typed in Lvsize and printed by Mvsize, both programs in one process as on one desktop:
// Lvsize started on the user's data folder as the program starts, the name typed into its company dialog;
// then Mvsize started on the same folder prints it on its project report. The tests run in this order.
#include "MvShellFixture.h"
#include "ShellFixture.h"

#include "DialogosIds.h"
#include "LvsizeCommands.h"
#include "MvsizeCommands.h"
#include "ReportPages.h"
#include "UserDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

TEST(SuiteCompany, TypedInLvsizeLandsInTheUsersDataFolder)
{
    // Never the user's own folder: only the one the build gives.
    const char* xdg = std::getenv("ZEL_SUITE_XDG");
    if (!xdg || !*xdg)
        GTEST_SKIP() << "ZEL_SUITE_XDG names the data folder this test may empty (ctest sets it)";
    fs::remove_all(xdg);
    ::setenv("XDG_DATA_HOME", xdg, 1);

    lvshell::Shell s;
    s.duplos = false;
    std::vector<std::string> args{s.Exemplo()};
    const std::string pasta = StartOnUserDataFolder(s.programa, SuiteData::DeviceLibrary, args);
    ASSERT_EQ(pasta, std::string(xdg) + "/zel");
    ASSERT_TRUE(s.Start(args));

    s.host.OnDialog(lvsize::lvdlg::IDD_EMPRESA, [](DialogDriver& d) {
        d.Type(lvsize::lvdlg::IDC_NOME_EMPRESA, "Engenharia São Tomé Ltda");
        d.Click(IDOK);
    });
    s.Command(lvsize::ID_EMPRESA);
    EXPECT_EQ(s.Errors(), 0) << s.host.Transcript();
    EXPECT_TRUE(fs::is_regular_file(pasta + "/empresa.zel")) << s.host.Transcript();
}

TEST(SuiteCompany, TypedInLvsizeAppearsOnTheMvsizeReport)
{
    const char* xdg = std::getenv("ZEL_SUITE_XDG");
    if (!xdg || !*xdg)
        GTEST_SKIP() << "ZEL_SUITE_XDG names the data folder Lvsize's half wrote (ctest sets it)";
    ::setenv("XDG_DATA_HOME", xdg, 1);

    mvshell::Shell s;
    std::vector<std::string> args{s.Exemplo("Subestação.mvp")};
    ASSERT_EQ(StartOnUserDataFolder(s.programa, SuiteData::CompanyFile, args), std::string(xdg) + "/zel");
    ASSERT_TRUE(s.Start(args));
    s.Command(ID_PROJETO_CALCULAR);
    ASSERT_EQ(s.Errors(), 0) << s.host.Transcript();
    const auto& janelas = s.previews.Windows();
    ASSERT_FALSE(janelas.empty());
    const std::string texto = janelas.back()->report->PageText(0);
    EXPECT_NE(texto.find("Engenharia São Tomé Ltda"), std::string::npos) << texto;
}
