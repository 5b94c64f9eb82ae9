// Lvsize: low-voltage cable sizing by NBR 5410. "lvsize [project.lvp]".
#include "LvsizeWindows.h"

wxIMPLEMENT_APP_NO_MAIN(ProjectWxApp);

int main(int argc, char** argv)
{
    return RunProjectProgram<lvsize::CLvsizeApp, lvsize::LvsizeWindows>(argc, argv, "lvsize", lvsize::kLvsizeTitle, SuiteData::DeviceLibrary);
}
