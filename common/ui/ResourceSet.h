#pragma once
// A program's resources: its dialog templates (those built by id), menus, tool bars, accelerator tables and
// string table. Each program keeps its own set and selects it when it starts, so two programs in one process
// (a test that runs Lvsize and Mvsize) never see each other's menu 128 or dialog 100. Register...
// (DialogTemplate.h, Menu.h) fill the selected set (before a program selects one, the process's own);
// Find... and LoadResourceString look in the selected set, then in the process's own (what a static
// registration or a test put there).

#include <map>
#include <string>

struct DialogTemplate;
struct MenuTemplate;
struct ToolbarTemplate;
struct AcceleratorTemplate;

struct ResourceSet {
    std::map<int, const DialogTemplate*> dialogs;
    std::map<int, const MenuTemplate*> menus;
    std::map<int, const ToolbarTemplate*> toolbars;
    std::map<int, const AcceleratorTemplate*> accelerators;
    std::map<int, std::string> strings;
};

// The process's own set: current until a program selects its own.
ResourceSet& ProcessResources();
// The set that registrations and look-ups use now.
ResourceSet& CurrentResources();
// Makes the set the current one (it must outlive its use: a program's set is a static of the program).
void UseResources(ResourceSet& set);
