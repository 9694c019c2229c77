// Data exchange: the reading rules as a table, and the same table through a
// real dialog whose message box the test answers.
#include "framework/framework.h"
#include "tests/framework/window/test_resources.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/pump.h"
#include "tests/support/windows_query.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <optional>
#include <string>
#include <vector>

using testsupport::DialogAnswerer;

namespace {

// One text with what each reader should make of it. The direct parser test and the dialog test
// share these rows, so a changed rule has to hold in both.
struct ParseCase {
    const char* name;
    std::string text;
    std::optional<int> asInt;     // nullopt: rejected
    std::optional<float> asFloat; // nullopt: rejected
};

// The first 31 of these digits are 1234567890123456789012345678901, the number the float column
// expects; as an int the text overflows.
const std::string kDigits40 = "1234567890123456789012345678901234567890";

// The two columns differ where a text is a number but no int: "0.5" and "1e3" are rejected as int
// and read as float, and 2147483648 is one more than INT_MAX. In the row of 10000 digits the 31
// characters that count are a 1 and 30 zeros, hence 1e30. The long rows also show that text far
// beyond any number's length is handled.
std::vector<ParseCase> ParseCases() {
    return {
        {"empty", "", std::nullopt, std::nullopt},
        {"blanks only", "  \t ", std::nullopt, std::nullopt},
        {"zero", "0", 0, 0.0f},
        {"double zero", "00", 0, 0.0f},
        {"negative zero", "-0", std::nullopt, std::nullopt},
        {"blank then zero", "  0", 0, 0.0f},
        {"plus sign", "+5", 5, 5.0f},
        {"exponent", "1e3", std::nullopt, 1000.0f},
        {"trailing letters", "12abc", std::nullopt, std::nullopt},
        {"blanks and tabs around", " \t12\t ", 12, 12.0f},
        {"blank inside", "1 2", std::nullopt, std::nullopt},
        {"letters", "abc", std::nullopt, std::nullopt},
        {"fraction", "0.5", std::nullopt, 0.5f},
        {"leading point", ".5", std::nullopt, 0.5f},
        {"int limits", "-2147483648", INT_MIN, -2147483648.0f},
        {"int overflow", "2147483648", std::nullopt, 2147483648.0f},
        // Only the first 31 characters count for a float.
        {"40 digits", kDigits40, std::nullopt,
         static_cast<float>(1234567890123456789012345678901.0)},
        {"float overflow", "1e39", std::nullopt, std::nullopt},
        {"double overflow", "1e400", std::nullopt, std::nullopt},
        {"not a number", "nan", std::nullopt, std::nullopt},
        {"infinity", "inf", std::nullopt, std::nullopt},
        {"10000 letters", std::string(10000, 'x'), std::nullopt, std::nullopt},
        {"10000 digits", "1" + std::string(9999, '0'), std::nullopt, static_cast<float>(1e30)},
        {"number and 10000 blanks", "7" + std::string(10000, ' '), 7, 7.0f},
    };
}

TEST(DdxParse, IntAndFloatReadingRules) {
    for (const ParseCase& c : ParseCases()) {
        SCOPED_TRACE(c.name);
        // No row reads as -99, so finding it afterwards means the parser did not touch the
        // variable, not even to set it to 0.
        int n = -99;
        EXPECT_EQ(ParseDdxInt(c.text.c_str(), n), c.asInt.has_value());
        EXPECT_EQ(n, c.asInt.value_or(-99)) << "value is kept on rejection";
        float f = -99.0f;
        EXPECT_EQ(ParseDdxFloat(c.text.c_str(), f), c.asFloat.has_value());
        EXPECT_EQ(f, c.asFloat.value_or(-99.0f));
    }
}

// The dialog under test: three fields exchanged in template order.
class CValuesDlg : public CDialog {
public:
    CValuesDlg() : CDialog(IDD_TEST_VALUES) {}
    CString m_strText = "before";
    int m_nValue = -1;
    float m_fValue = -1.0f;

protected:
    // The order matters to the reading test: the text field comes first, so it has already been
    // read when one of the numbers after it is rejected.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_TEXT, m_strText);
        DDX_Text(pDX, IDC_INT, m_nValue);
        DDX_Text(pDX, IDC_FLOAT, m_fValue);
    }
};

class DdxDialog : public ::testing::Test {
protected:
    // The dialog is modeless, so the test drives it from outside. The wait handles messages until
    // the window is visible, because the tests below go on to check its focus and selection.
    void SetUp() override {
        ASSERT_TRUE(dlg.Create(IDD_TEST_VALUES));
        ASSERT_TRUE(testsupport::PumpUntil([&] { return dlg.IsWindowVisible() != FALSE; }));
    }
    HWND Field(int nID) { return ::GetDlgItem(dlg.m_hWnd, nID); }
    std::string Text(int nID) { return testsupport::WindowText(Field(nID)); }

    CValuesDlg dlg;
};

TEST_F(DdxDialog, WritesIntAndFloatFormats) {
    struct Row {
        int n;
        float f;
        const char* intText;
        const char* floatText;
    };
    // Floats are written with six significant digits and no trailing zeros: 3.14159274 becomes
    // 3.14159, 123456.7 rounds to 123457, and 0.1f shows as 0.1 although its stored value is
    // slightly off.
    const Row rows[] = {
        {-42, 0.1f, "-42", "0.1"},
        {0, 3.14159274f, "0", "3.14159"},
        {INT_MAX, 100.0f, "2147483647", "100"},
        {7, 123456.7f, "7", "123457"},
    };
    for (const Row& r : rows) {
        dlg.m_nValue = r.n;
        dlg.m_fValue = r.f;
        // FALSE moves the members into the fields; TRUE, used by the reading test, moves the
        // fields into the members.
        ASSERT_TRUE(dlg.UpdateData(FALSE));
        EXPECT_EQ(Text(IDC_INT), r.intText);
        EXPECT_EQ(Text(IDC_FLOAT), r.floatText);
    }
}

// Each rejected text: the message once, owned by the dialog, focus back in
// the field with all of its text selected, the member unchanged, and the
// members exchanged before it already read.
TEST_F(DdxDialog, ReadingThroughTheDialogFollowsTheTable) {
    for (const ParseCase& c : ParseCases()) {
        // Each row runs once per number field, with a valid 1 in the other field, so a rejection
        // can come just from the field under test.
        for (int nField : {IDC_INT, IDC_FLOAT}) {
            SCOPED_TRACE(std::string(c.name) + (nField == IDC_INT ? " (int)" : " (float)"));
            const bool bInt = nField == IDC_INT;
            // One dialog serves all rounds, so the members are reset each time; otherwise a value
            // read in an earlier round could satisfy the checks of this one.
            dlg.m_strText = "before";
            dlg.m_nValue = -1;
            dlg.m_fValue = -1.0f;
            ::SetWindowTextA(Field(IDC_TEXT), "typed");
            ::SetWindowTextA(Field(IDC_INT), bInt ? c.text.c_str() : "1");
            ::SetWindowTextA(Field(IDC_FLOAT), bInt ? "1" : c.text.c_str());
            const bool bAccepted = bInt ? c.asInt.has_value() : c.asFloat.has_value();

            HWND hOwner = NULL;
            // The answerer has to exist before UpdateData is called: a message box holds that call
            // until it is closed. Its owner is asked for inside the callback, while the box is
            // still open.
            DialogAnswerer answer([&](HWND hBox) {
                hOwner = ::GetWindow(hBox, GW_OWNER);
                testsupport::PressButton(hBox, IDOK);
            });
            const BOOL bResult = dlg.UpdateData(TRUE);

            EXPECT_EQ(bResult != FALSE, bAccepted);
            EXPECT_EQ(dlg.m_strText, "typed");
            if (bAccepted) {
                EXPECT_EQ(answer.Count(), 0);
                if (bInt)
                    EXPECT_EQ(dlg.m_nValue, *c.asInt);
                else
                    EXPECT_EQ(dlg.m_fValue, *c.asFloat);
                continue;
            }
            ASSERT_EQ(answer.Count(), 1);
            EXPECT_EQ(answer.Texts()[0],
                      bInt ? "Please enter an integer." : "Please enter a number.");
            EXPECT_EQ(hOwner, dlg.m_hWnd);
            // The int branch is converted to float by the conditional operator; -1 is exact in
            // both types, so one comparison serves both fields.
            EXPECT_EQ(bInt ? dlg.m_nValue : dlg.m_fValue, -1);
            EXPECT_EQ(::GetFocus(), Field(nField));
            // A selection from 0 to the text's length means all of it is selected. The length is
            // asked of the field, and for an empty text both ends are 0.
            DWORD dwStart = 0;
            DWORD dwEnd = 0;
            ::SendMessageA(Field(nField), EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart),
                           reinterpret_cast<LPARAM>(&dwEnd));
            EXPECT_EQ(dwStart, 0u);
            EXPECT_EQ(dwEnd, static_cast<DWORD>(::GetWindowTextLengthA(Field(nField))));
        }
    }
}

TEST(DdxCheck, CheckBoxBothWays) {
    // The member starts as 1 and the box is later cleared behind its back, so each direction of
    // the exchange has a change to carry.
    struct CCheckDlg : CDialog {
        CCheckDlg() : CDialog(IDD_TEST_VALUES) {}
        int m_bChecked = 1;
        void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, IDC_CHECK, m_bChecked); }
    } dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_VALUES));
    HWND hBox = ::GetDlgItem(dlg.m_hWnd, IDC_CHECK);
    EXPECT_EQ(::SendMessageA(hBox, BM_GETCHECK, 0, 0), BST_CHECKED) << "written by OnInitDialog";
    ::SendMessageA(hBox, BM_SETCHECK, BST_UNCHECKED, 0);
    // Clearing the box by message leaves the member alone; this read is what brings the 0 into it.
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_bChecked, 0);
}

TEST(DdxControl, BindsTheControlOnTheFirstExchangeOnly) {
    struct CBindDlg : CDialog {
        CBindDlg() : CDialog(IDD_TEST_VALUES) {}
        CWnd m_button;
        // This runs at creation and again for every UpdateData in either direction, so the binding
        // call has to accept a member that already holds the control.
        void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_GO, m_button); }
    } dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_VALUES));
    HWND hButton = ::GetDlgItem(dlg.m_hWnd, IDC_GO);
    EXPECT_EQ(dlg.m_button.m_hWnd, hButton);
    // The permanent lookup returns the member itself, which shows that it stands for the control's
    // handle and that no temporary view was handed out instead.
    EXPECT_EQ(CWnd::FromHandlePermanent(hButton), &dlg.m_button);
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(CWnd::FromHandlePermanent(hButton), &dlg.m_button);
    // The window goes while the dialog object and its button member live on, so the member must
    // not keep the handle of a destroyed control.
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_button.m_hWnd, nullptr) << "let go with the dialog's controls";
}

} // namespace
