#pragma once
// The batch-import tab's column boxes and their wiring; the page's constructor builds them once.

class TFrmStaff;

void BuildStaffImportTab(TFrmStaff &page);
