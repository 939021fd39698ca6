// The safe text of a record in the system's log, in each form that a backend writes.

#include <gtest/gtest.h>

#include "RecordTextCases.h"
#include "installer/ChangeRecord.h"
#include "installer/RecordText.h"

namespace {

TEST(RecordTextTest, EachTextReadsOneWayOnly) {
    for (const record_text_cases::Case& test : record_text_cases::Cases()) {
        EXPECT_EQ(installer::SafeRecordText(test.given), test.journal) << test.what;
        EXPECT_EQ(installer::SafeRecordText(test.given, "%"), test.eventLog) << test.what;
    }
}

// Every field of the record, and so the message made of them.
TEST(RecordTextTest, TheMessageOfASafeRecordIsOneLine) {
    for (const record_text_cases::Case& test : record_text_cases::Cases()) {
        installer::ChangeRecord record;
        record.licence = test.given;
        record.folder = test.given;
        record.askedBy = {{"login UID", "LOGIN_UID", test.given}};
        record.reason = test.given;
        const installer::ChangeRecord safe = installer::SafeRecord(record);
        EXPECT_EQ(safe.licence, test.journal) << test.what;
        EXPECT_EQ(safe.folder, test.journal) << test.what;
        EXPECT_EQ(safe.askedBy.at(0).user, test.journal) << test.what;
        EXPECT_EQ(safe.reason, test.journal) << test.what;
        EXPECT_EQ(installer::ChangeMessage(safe).find_first_of("\n\r"), std::string::npos)
            << test.what;
    }
}

} // namespace
