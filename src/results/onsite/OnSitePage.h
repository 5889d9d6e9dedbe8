#pragma once
// What the on-site page's handler files share: the facts of a grid title as the page holds
// them, the rows of the last read, and the one read of each document type.

#include "OnSiteRules.h"

class TResultOnSitePage;

namespace OnSitePage {

// The title facts of a document read that ended with code.
OnSiteRules::TitleFacts TitleFacts(const TResultOnSitePage &onSite, int docType, int code, bool withRound = true);
// The rows of the last read: none after a failed read, so a refused read never leaves the last
// document's rows in the grid.
JsonPtr RowsOf(const TResultOnSitePage &onSite, int code);
// The first row of the last read ("" texts when there is none).
Json FirstRow(const TResultOnSitePage &onSite);
// Reads one document of the current item, as a tree click and the reloads after a save do.
int ReadDocument(TResultOnSitePage &onSite, int docType);

} // namespace OnSitePage
