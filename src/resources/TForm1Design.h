#pragma once

class Form;

// The stored design of the main window: its settings and its 23 components in
// creation order, with their settings.
class TForm1Design
{
public:
    static void read(Form &form);
};
