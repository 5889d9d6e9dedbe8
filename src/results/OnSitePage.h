#pragma once
// What the on-site page's handler files share: the facts of a grid title as the form holds
// them, the rows of the last read, and the one read of each document type.

#include "OnSiteRules.h"

class TFrmResult;

namespace OnSitePage {

// The title facts of a document read that ended with code.
OnSiteRules::TitleFacts TitleFacts(const TFrmResult &form, int docType, int code, bool withRound = true);
// The rows of the last read: none after a failed read, so a refused read never leaves the last
// document's rows in the grid.
JsonPtr RowsOf(const TFrmResult &form, int code);
// The first row of the last read ("" texts when there is none).
Json FirstRow(const TFrmResult &form);
// Reads one document of the current item, as a tree click and the reloads after a save do.
int ReadDocument(TFrmResult &form, int docType);

} // namespace OnSitePage
