#include "CandidateLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#ifdef ZHUKOR_CANDIDATE_LAYOUT
#include "textlayout/DocumentLayout.h"
#endif

void installCandidateLayout(QTextDocument &doc)
{
#ifdef ZHUKOR_CANDIDATE_LAYOUT
    doc.setDocumentLayout(new DocumentLayout(&doc));
#else
    doc.documentLayout();
#endif
}
