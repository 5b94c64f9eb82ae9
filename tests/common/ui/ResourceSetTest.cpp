// Resource sets: two programs in one process each find their own dialog, menu and strings under the same
// ids, and a set still refuses a second, different template under one id.
#include "DialogTemplate.h"
#include "Menu.h"
#include "ResourceSet.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr int kCaracteristicas = 148;
constexpr int kMenu = 128;
constexpr int kComando = 32807;
constexpr int kSoNoProcesso = 9148;

// Selects sets for one test and the process's own set again afterwards.
class ResourceSets : public ::testing::Test {
protected:
    ~ResourceSets() override { UseResources(ProcessResources()); }
    ResourceSet baixa, media, outro;
};

TEST_F(ResourceSets, EachProgramFindsItsOwnTemplateMenuAndStringUnderTheSameIds)
{
    static const DialogTemplate dialogoBaixa{kCaracteristicas, "Dados do circuito (BT)", {}};
    static const DialogTemplate dialogoMedia{kCaracteristicas, "Dados do circuito (MT)", {}};
    static const MenuTemplate menuBaixa{kMenu, {MenuItem("C&argas", kComando)}};
    static const MenuTemplate menuMedia{kMenu, {MenuItem("&Empresa", kComando)}};

    UseResources(baixa);
    RegisterDialogTemplate(dialogoBaixa);
    RegisterMenu(menuBaixa);
    RegisterString(kComando, "Cargas do circuito\nCargas");
    UseResources(media);
    EXPECT_NO_THROW(RegisterDialogTemplate(dialogoMedia));
    RegisterMenu(menuMedia);
    RegisterString(kComando, "Nome da empresa\nEmpresa");

    EXPECT_EQ(FindDialogTemplate(kCaracteristicas), &dialogoMedia);
    EXPECT_EQ(FindMenu(kMenu), &menuMedia);
    EXPECT_EQ(CommandPrompt(kComando), "Nome da empresa");
    UseResources(baixa);
    EXPECT_EQ(FindDialogTemplate(kCaracteristicas), &dialogoBaixa);
    EXPECT_EQ(FindMenu(kMenu), &menuBaixa);
    EXPECT_EQ(CommandTooltip(kComando), "Cargas");

    // Another program's set has none of them; what the process's own set holds (a static registration, a
    // test's) is found from every set, after the program's own; the framework's strings stay.
    static const DialogTemplate doProcesso{kSoNoProcesso, "Só no processo", {}};
    UseResources(outro);
    EXPECT_EQ(FindDialogTemplate(kCaracteristicas), nullptr);
    EXPECT_EQ(CommandPrompt(kComando), "");
    UseResources(ProcessResources());
    RegisterDialogTemplate(doProcesso);
    UseResources(outro);
    EXPECT_EQ(FindDialogTemplate(kSoNoProcesso), &doProcesso);
    UseResources(baixa);
    EXPECT_EQ(FindDialogTemplate(kSoNoProcesso), &doProcesso);
    EXPECT_EQ(FindDialogTemplate(kCaracteristicas), &dialogoBaixa);
    EXPECT_EQ(CommandPrompt(ID_FILE_NEW), "Cria um novo documento");
}

TEST_F(ResourceSets, ASecondDifferentTemplateUnderOneIdInOneSetIsRefused)
{
    static const DialogTemplate primeiro{kCaracteristicas, "Primeiro", {}};
    static const DialogTemplate segundo{kCaracteristicas, "Segundo", {}};
    UseResources(baixa);
    RegisterDialogTemplate(primeiro);
    EXPECT_NO_THROW(RegisterDialogTemplate(primeiro));
    EXPECT_THROW(RegisterDialogTemplate(segundo), std::logic_error);
    EXPECT_EQ(FindDialogTemplate(kCaracteristicas), &primeiro);
}

}  // namespace
