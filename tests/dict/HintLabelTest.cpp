// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's measure of a hint against the game's own hint label: the real
// window is given each hint as a round gives it, and the label's layout and
// the tool's must agree on whether it fits, to the pixel.
#include "DictCheck.h"
#include "DictHintWidth.h"
#include "DictTestSupport.h"
#include "HintLine.h"
#include "Unit1.h"

#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dict_test::Cp;

class HintLabelTest : public testing::Test {
  protected:
    // What the label needs for `hint`, as the window shows it.
    QSize Label(const std::string& hint) {
        form_.SetHint(hint.c_str());
        return form_.Label1()->sizeHint();
    }

    // Hints of one line whose label width is just under, at and just over
    // the hint line's width, made of letters of three widths.
    std::vector<std::string> NearTheEdge() {
        const std::string wide = Cp("Ш");
        const std::string middle = Cp("а");
        const std::string narrow = Cp(".");
        std::vector<std::string> found(4);
        const int targets[] = {kHintLineWidth - 1, kHintLineWidth, kHintLineWidth + 1,
                               kHintLineWidth + 2};
        for (int w = 0; w < 25; ++w) {
            for (int m = 0; m < 40; ++m) {
                for (int n = 0; n < 6; ++n) {
                    std::string hint;
                    for (int i = 0; i < w; ++i)
                        hint += wide;
                    for (int i = 0; i < m; ++i)
                        hint += middle;
                    for (int i = 0; i < n; ++i)
                        hint += narrow;
                    if (hint.size() > kMaxHintBytes) {
                        continue;
                    }
                    const int width = Label(hint).width();
                    for (std::size_t t = 0; t < 4; ++t) {
                        if (width == targets[t] && found[t].empty()) {
                            found[t] = hint;
                        }
                    }
                }
            }
        }
        return found;
    }

    TForm1 form_;
    const dict::HintMeasure measure_ = dict::HintLineMeasure();
};

TEST_F(HintLabelTest, TheLabelIsTheHintLine) {
    EXPECT_EQ(form_.Label1()->width(), kHintLineWidth);
    EXPECT_EQ(form_.Label1()->height(), kHintLineHeight);
}

// One pixel under, at, and one and two over the hint line's width: the
// tool gives the label's size and the label's verdict.
TEST_F(HintLabelTest, FitsAndMissesByOnePixelAsTheLabelDoes) {
    const std::vector<std::string> hints = NearTheEdge();
    int tried = 0;
    for (const std::string& hint : hints) {
        if (hint.empty()) {
            continue;  // no mix of the three letters gives that width
        }
        ++tried;
        const QSize label = Label(hint);
        const dict::HintSize tool = measure_.size(hint);
        EXPECT_EQ(tool.width, label.width()) << dict::Printable(hint);
        EXPECT_EQ(tool.width > kHintLineWidth, label.width() > form_.Label1()->width())
            << dict::Printable(hint);
    }
    // At least one that fits and one that misses.
    EXPECT_TRUE(!hints[0].empty() || !hints[1].empty());
    EXPECT_TRUE(!hints[2].empty() || !hints[3].empty());
    EXPECT_GE(tried, 2);
}

// Breaks and characters that lay out in their own ways: the label's
// wrapping (none), its lines and its height, the tool's the same.
TEST_F(HintLabelTest, LinesAndOddCharactersAsTheLabelLaysThemOut) {
    const std::string wide(35, '\xD8');
    for (const std::string& hint : {
             Cp("Кот"),
             Cp("Первая строка") + "\r\n" + Cp("вторая"),
             Cp("раз") + "\r\n" + Cp("два") + "\r\n" + Cp("три"),
             Cp("раз") + "\n" + Cp("два") + "\n" + Cp("три"),
             Cp("раз") + "\r" + Cp("два"),
             Cp("с") + "\t" + Cp("табуляцией"),
             Cp("Рок-н-ролл & блюз"),
             Cp("  пробелы по краям  "),
             Cp("короткая") + "\r\n" + wide,
             wide + "\r\n" + Cp("короткая"),
             std::string(79, '\xE8'),
             std::string(79, ' '),
         }) {
        const QSize label = Label(hint);
        const dict::HintSize tool = measure_.size(hint);
        EXPECT_EQ(tool.width, label.width()) << dict::Printable(hint);
        EXPECT_EQ(tool.height, label.height()) << dict::Printable(hint);
        EXPECT_EQ(tool.height > kHintLineHeight, label.height() > form_.Label1()->height())
            << dict::Printable(hint);
    }
}

// Two lines show whole in the hint line and three do not, in the label as
// in the tool's count.
TEST_F(HintLabelTest, TwoLinesFitAndThreeDoNot) {
    const std::string two = Cp("раз") + "\r\n" + Cp("два");
    const std::string three = two + "\r\n" + Cp("три");
    EXPECT_LE(Label(two).height(), kHintLineHeight);
    EXPECT_GT(Label(three).height(), kHintLineHeight);
    EXPECT_EQ(measure_.lines, 2);
}

}  // namespace
