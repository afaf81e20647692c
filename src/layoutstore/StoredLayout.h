#pragma once

class ActionBars;
class Form;

// The bar layout this window is designed with: the toolbar's three file
// commands and the menu bar's File, Edit and Help menus.
class StoredLayout
{
public:
    // Replaces the entries of `bars` with the designed ones, taking bars and
    // actions from `form` by name.
    static void build(ActionBars &bars, const Form &form);
};
