/*
 * Installs the layout to compare, picked at build time; otherwise documentLayout() creates Qt's
 * own.
 */
#include "CandidateLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#ifdef ZHUKOR_CANDIDATE_LAYOUT
#include "editor/LayoutChoice.h"
#endif

void installCandidateLayout(QTextDocument &doc)
{
#ifdef ZHUKOR_CANDIDATE_LAYOUT
    LayoutChoice::apply(&doc);
#else
    doc.documentLayout();
#endif
}
