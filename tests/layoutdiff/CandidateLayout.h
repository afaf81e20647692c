#pragma once

class QTextDocument;

// Installs the layout under test on `doc`: the program's own layout when it
// is built, Qt's otherwise.
void installCandidateLayout(QTextDocument &doc);
