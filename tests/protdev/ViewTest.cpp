// The device tree and its commands, and the program's start-up and exit, driven headless.
#include "Disjuntor.h"
#include "Fusivel.h"
#include "Splash.h"
#include "UiFixture.h"

#include "DaoDatabase.h"

#include <sys/wait.h>
#include <unistd.h>

using namespace protdev;

using namespace prottest;
using Rows = std::vector<std::string>;

namespace {

// The tree as lines "text [image] #data", children indented by two blanks; "*" marks the selection.
void Dump(const CTreeCtrl& tree, const std::list<std::unique_ptr<TreeItem>>& items, int depth, Rows& out)
{
    // Depth-first and pre-order: each item's line is pushed before its children's lines, so the
    // rows read top-down like the tree. Depth 0 gets no indent and depth 2 gets four blanks, as in
    // "    Motor [0] #6".
    for (const auto& item : items) {
        std::string line = std::string(static_cast<size_t>(depth) * 2, ' ') + item->text + " [" +
                           std::to_string(item->image) + "] #" + std::to_string(item->data);
        // The selected image is written only when it differs from the normal one, so a row such as
        // "127 v [2] #0" means both images are 2.
        if (item->selectedImage != item->image)
            line += " selected image " + std::to_string(item->selectedImage);
        if (item->expanded)
            line += " (expanded)";
        // The selection is matched by pointer identity against the item itself, so exactly one row
        // can carry the "*".
        if (tree.GetSelectedItem() == item.get())
            line += " *";
        out.push_back(line);
        Dump(tree, item->children, depth + 1, out);
    }
}

// Starts at the roots with depth 0; the result is what the tests compare whole, row for row.
Rows Lines(CProtdevView& view)
{
    Rows out;
    Dump(view.GetTreeCtrl(), view.GetTreeCtrl().Roots(), 0, out);
    return out;
}

// Pre-order search: from null starts at the roots, otherwise at from's first child. It returns the
// first match in tree order, so with duplicate texts the earliest wins, and it returns nullptr
// when nothing matches.
HTREEITEM Find(CTreeCtrl& tree, const std::string& text, HTREEITEM from = nullptr)
{
    for (HTREEITEM item = from ? tree.GetChildItem(from) : tree.GetRootItem(); item;
         item = tree.GetNextSiblingItem(item)) {
        if (tree.GetItemText(item) == text)
            return item;
        // Each sibling's whole subtree is searched before the next sibling is tried.
        if (HTREEITEM inside = Find(tree, text, item))
            return inside;
    }
    return nullptr;
}

// Fixture for the view tests; rows defaults to kSampleRows and is handed to ProtdevUi together
// with false.
class ProtdevTree : public ProtdevUi {
protected:
    explicit ProtdevTree(const std::string& rows = kSampleRows) : ProtdevUi(rows, false) {}
    // Must run before View, Tree or Frame, which dereference the app's view and frame. An ASSERT
    // inside this helper only leaves Start, so the test body keeps running.
    void Start() { ASSERT_TRUE(app.InitInstance()); }
    CProtdevView& View() { return *app.GetView(); }
    CTreeCtrl& Tree() { return View().GetTreeCtrl(); }
    CSdiMainFrame& Frame() { return *app.GetMainFrame(); }
    // Enabled state of a command as the menus and the tool bar ask it.
    bool Enabled(int id)
    {
        // Builds a CCmdUI for the id, passes it along the frame's command route, and reads back
        // the m_enabled that the route's update handlers left in it.
        CCmdUI ui(id);
        UpdateCommandUI(Frame().GetCommandRoute(), ui);
        return ui.m_enabled;
    }
    void Select(const std::string& text)
    {
        // A missing text stops only this helper, and the failure message names the text;
        // UserSelect then changes the selection the way a user would.
        HTREEITEM item = Find(Tree(), text);
        ASSERT_NE(item, nullptr) << text;
        Tree().UserSelect(item);
    }
};

class ProtdevEmptyTree : public ProtdevTree {
protected:
    // With no rows the library holds no devices, so the tree has only its two roots.
    ProtdevEmptyTree() : ProtdevTree("") {}
};

}  // namespace

TEST_F(ProtdevEmptyTree, ShowsOnlyTheTwoRootsAndOnlyTheNewCommands)
{
    Start();
    // With no devices the first root comes up selected, and NivelSelecionado reports 1 for it.
    // Selecting "Fusiveis" later in the file reports 0.
    EXPECT_EQ(Lines(View()), (Rows{"Disjuntores [0] #0 *", "Fusiveis [1] #0"}));
    EXPECT_EQ(View().NivelSelecionado(), 1);
    EXPECT_TRUE(Enabled(ID_DISJUNTOR_INCLUIR));
    EXPECT_TRUE(Enabled(ID_FUSIVEL_INCLUIR));
    EXPECT_FALSE(Enabled(ID_DISPOSITIVO_EXCLUIR));
    EXPECT_FALSE(Enabled(ID_DISJUNTOR_ALTERAR));
    EXPECT_FALSE(Enabled(ID_FUSIVEL_ALTERAR));
    // The start-up: the splash came and went, the window shows the document's title, maximized.
    EXPECT_NE(host.Transcript().find("show 149"), std::string::npos);
    // Both lines must be in the transcript, and g_pSplash must be back to null once start-up ends.
    EXPECT_NE(host.Transcript().find("hide 149"), std::string::npos);
    EXPECT_EQ(g_pSplash, nullptr);
    EXPECT_EQ(Frame().GetWindowText(), "Dispositivos de proteção de baixa tensão - Protdev");
    EXPECT_EQ(Frame().GetShowState(), SW_SHOWMAXIMIZED);
    // Masking with the three flags and comparing to all three requires every one of them to be
    // set; any other style bits are ignored.
    EXPECT_EQ(Tree().GetStyle() & (TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT),
              TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    EXPECT_TRUE(host.messages.empty());
    // Each test ends the app itself, so whatever ExitInstance does runs at the end of every test.
    app.ExitInstance();
}

TEST_F(ProtdevTree, GroupsBreakersByVoltageInAscendingOrder)
{
    // Two breakers are added to the sample rows: code 5 at 220 and code 6 at 127. The 127 makes a
    // new voltage group, which sorts before 220.
    zeltest::RunSql(Library(), "INSERT INTO dispositivo_protecao VALUES (5, 'Residencial', 220);"
                               "INSERT INTO dispositivo_protecao VALUES (6, 'Motor', 127);");
    Start();
    // Voltage groups carry image 2 and data 0 and come in ascending order: 127, 220, 380. Inside
    // 220 the order is #1, #2, #5, so "DIN curva C" comes before "DIN curva B".
    EXPECT_EQ(Lines(View()), (Rows{"Disjuntores [0] #0 *", "  127 v [2] #0", "    Motor [0] #6", "  220 v [2] #0",
                                  "    DIN curva C [0] #1", "    DIN curva B [0] #2", "    Residencial [0] #5",
                                  "  380 v [2] #0", "    Caixa moldada [0] #3", "Fusiveis [1] #0",
                                  "  NH gG [1] #4"}));
    app.ExitInstance();
}

TEST_F(ProtdevTree, TheSelectionDecidesTheCommandsTheDoubleClickAndTheContextMenu)
{
    Start();
    struct Case {
        const char* item;
        int level;
    };
    // Fuse level 2, breaker level 3, voltage node 0 and root "Fusiveis" 0.
    for (const Case& c : {Case{"NH gG", 2}, Case{"Caixa moldada", 3}, Case{"220 v", 0}, Case{"Fusiveis", 0}}) {
        Select(c.item);
        EXPECT_EQ(View().NivelSelecionado(), c.level) << c.item;
        // Excluir is on only for levels 2 and 3, breaker Alterar only for 3, fuse Alterar only for
        // 2, and breaker Incluir always.
        EXPECT_EQ(Enabled(ID_DISPOSITIVO_EXCLUIR), c.level == 2 || c.level == 3) << c.item;
        EXPECT_EQ(Enabled(ID_DISJUNTOR_ALTERAR), c.level == 3) << c.item;
        EXPECT_EQ(Enabled(ID_FUSIVEL_ALTERAR), c.level == 2) << c.item;
        EXPECT_TRUE(Enabled(ID_DISJUNTOR_INCLUIR));
    }
    // The code returned for the item equals the "#3" data shown in its row.
    EXPECT_EQ(View().CodigoItem(Find(Tree(), "Caixa moldada")), 3);

    // A voltage node: no popup, a double click only opens or closes it.
    Select("220 v");
    // Clearing the transcript first means the empty check below covers just the right click and
    // the double click.
    host.transcript.clear();
    Tree().UserRightClick({40, 50});
    Tree().UserDoubleClick(Find(Tree(), "220 v"));
    EXPECT_TRUE(Find(Tree(), "220 v")->expanded);
    EXPECT_EQ(host.Transcript(), "");

    // A fuse: the "Fusível" menu; a breaker: the "Disjuntor" menu, whose "Alterar" opens that breaker.
    Select("NH gG");
    Tree().UserRightClick({40, 50});
    // The popup appears at the click point with three entries, and the host answers 0 for it.
    EXPECT_NE(host.Transcript().find("popup at 40,50 [\"&Incluir ...\", \"&Alterar ...\", \"&Excluir ...\"] -> 0"),
              std::string::npos);
    Select("Caixa moldada");
    std::string shown;
    // The handler is registered and the popup choice queued before the right click, so the click
    // picks ID_DISJUNTOR_ALTERAR and opens the breaker dialog.
    host.OnDialog(IDD_DISJUNTOR, [&](DialogDriver& d) {
        shown = d.Text(IDC_DESCRICAO) + "/" + d.Text(IDC_TENSAO);
        d.Escape();
    });
    host.ChooseFromPopup(ID_DISJUNTOR_ALTERAR);
    Tree().UserRightClick({10, 20});
    // The voltage field text has a leading blank: "Caixa moldada" + "/" + " 380".
    EXPECT_EQ(shown, "Caixa moldada/ 380");

    // Double clicks open the device's own dialog.
    host.OnDialog(IDD_FUSIVEL, [&](DialogDriver& d) {
        shown = d.Text(IDC_DESCRICAO);
        d.Escape();
    });
    Tree().UserDoubleClick(Find(Tree(), "NH gG"));
    EXPECT_EQ(shown, "NH gG");
    host.OnDialog(IDD_DISJUNTOR, [&](DialogDriver& d) {
        shown = d.Text(IDC_DESCRICAO);
        d.Escape();
    });
    Tree().UserDoubleClick(Find(Tree(), "DIN curva B"));
    EXPECT_EQ(shown, "DIN curva B");
    // None of the popups, dialogs or double clicks raised a message box.
    EXPECT_TRUE(host.messages.empty());
    app.ExitInstance();
}

TEST_F(ProtdevTree, DeletingAsksFirstAndRemovesTheDeviceWithItsRows)
{
    Start();
    Select("DIN curva C");
    // Snapshots of the tree and of every library row, taken before the first attempt so a "no"
    // answer can be shown to change nothing.
    const Rows tree = Lines(View());
    const Rows rows = AllRows(Library());
    // The answer is queued before the command, because the confirmation box is answered while the
    // command runs.
    host.AnswerMessage(IDNO);
    Frame().OnCommand(ID_DISPOSITIVO_EXCLUIR);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Confirma exclusão do dispositivo de proteção DIN curva C ?");
    EXPECT_EQ(host.messages[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(Lines(View()), tree);
    EXPECT_EQ(AllRows(Library()), rows);

    host.AnswerMessage(IDYES);
    Frame().OnCommand(ID_DISPOSITIVO_EXCLUIR);
    // After "yes", no rows remain for device code 1.
    EXPECT_TRUE(DeviceRows(Library(), 1).empty());
    // The 220 v group now holds only #2, and the selection has moved to the "Disjuntores" root.
    EXPECT_EQ(Lines(View()), (Rows{"Disjuntores [0] #0 *", "  220 v [2] #0", "    DIN curva B [0] #2",
                                  "  380 v [2] #0", "    Caixa moldada [0] #3", "Fusiveis [1] #0",
                                  "  NH gG [1] #4"}));
    // Two messages in total, one confirmation per attempt, and no error message.
    EXPECT_EQ(host.messages.size(), 2u);
    app.ExitInstance();
}

TEST_F(ProtdevTree, ACancelledDialogLeavesTheTreeUntouched)
{
    Start();
    Select("NH gG");
    const Rows tree = Lines(View());
    // A fuse is selected, yet breaker Incluir still opens the breaker dialog; text is typed and
    // then Escape is pressed.
    host.OnDialog(IDD_DISJUNTOR, [](DialogDriver& d) {
        Put(d, IDC_DESCRICAO, "Novo");
        d.Escape();
    });
    Frame().OnCommand(ID_DISJUNTOR_INCLUIR);
    EXPECT_EQ(Lines(View()), tree);
    // Zero means every wait cursor raised during the command was taken down again.
    EXPECT_EQ(host.waitCursorDepth, 0);
    app.ExitInstance();
}

TEST_F(ProtdevTree, ALibraryLockedByAnotherProcessIsReportedOnceAndTheProgramStaysUsable)
{
    // ready lets the child report that it holds the library open; release keeps the child holding
    // it until the parent closes its write end.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t pid = fork();
    // The child closes the pipe ends it doesn't use and opens the library. It writes one byte,
    // then blocks in read until EOF, and uses _exit so no atexit handlers or static destructors
    // run in the forked copy.
    if (pid == 0) {
        close(ready[0]);
        close(release[1]);
        CDaoDatabase held;
        held.Open(Library(), true);
        char c = 1;
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    char c = 0;
    // Waiting for that byte makes Start run only after the child already holds the library.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);

    Start();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find("em uso por outro programa"), std::string::npos);
    EXPECT_EQ(Lines(View()), (Rows{"Disjuntores [0] #0 *", "Fusiveis [1] #0"}));
    // rfind with position 0 is a prefix test: the log must begin with this header, which names
    // CProtdevApp::InitInstance.
    EXPECT_EQ(fx.Log().rfind("Data 07/03/2008 / Hora 09:05 / Local : CProtdevApp::InitInstance / Erro DB : ", 0), 0u);
    const std::string log = fx.Log();
    // Exactly one newline in the log means exactly one one-line entry.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);

    // Still usable: menus update, dialogs open and close, the about box shows.
    EXPECT_TRUE(Enabled(ID_DISJUNTOR_INCLUIR));
    host.OnDialog(IDD_FUSIVEL, [](DialogDriver& d) { d.Escape(); });
    Frame().OnCommand(ID_FUSIVEL_INCLUIR);
    host.OnDialog(IDD_ABOUTBOX, [](DialogDriver& d) { d.Click(IDOK); });
    Frame().OnCommand(ID_APP_ABOUT);
    EXPECT_NE(host.Transcript().find("close 100 -> 1"), std::string::npos);
    // Still one message: none of the later commands reported anything.
    EXPECT_EQ(host.messages.size(), 1u);
    app.ExitInstance();

    // Closing the write end gives the child's read an EOF so it exits; waitpid then reaps it.
    close(release[1]);
    int status = 0;
    waitpid(pid, &status, 0);
}

TEST_F(ProtdevTree, StartedElsewhereTheProgramReportsTheMissingLibraryThere)
{
    const auto elsewhere = fx.dir.Path() / "outra";
    std::filesystem::create_directory(elsewhere);
    // The working directory changes only for this scope, so the program starts without the library
    // beside it.
    zeltest::ScopedCurrentDir cwd(elsewhere);
    Start();
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(Lines(View()), (Rows{"Disjuntores [0] #0 *", "Fusiveis [1] #0"}));
    // The error log goes to the current directory, not to the fixture's folder.
    EXPECT_TRUE(std::filesystem::exists(elsewhere / "ZEL.LOG"));
    EXPECT_FALSE(std::filesystem::exists(fx.dir.File("ZEL.LOG")));
    app.ExitInstance();
}

TEST_F(ProtdevTree, TheLibraryIsHeldExclusivelyUntilExit)
{
    Start();
    // Forks a child that opens the library with (false, true). Any exception exits 1 and success
    // exits 0, and only a normal exit with 0 counts as "can open".
    auto otherCanOpen = [&] {
        const pid_t pid = fork();
        if (pid == 0) {
            try {
                CDaoDatabase other;
                other.Open(Library(), false, true);
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    // While the app runs, the other process cannot open the library.
    EXPECT_FALSE(otherCanOpen());
    app.ExitInstance();
    // After ExitInstance it can, and the app's database pointer is null.
    EXPECT_TRUE(otherCanOpen());
    EXPECT_EQ(ProtdevDatabase(), nullptr);
}
