#pragma once

class QTextDocument;

// Installs the layout under test on `doc`: the layout the editing area
// chooses for it when the program's own layout is built, Qt's otherwise.
void installCandidateLayout(QTextDocument &doc);
