#include "simulator/MeterQuery.h"

#include <gtest/gtest.h>

using namespace zr90;

TEST(MeterQueryScanner, findsEveryQueryWhereverTheReadsCutIt) {
    struct Case {
        std::vector<std::string> reads;
        std::vector<int> queries; // completed by each read
    };
    const Case cases[] = {
        {{" ?DAT &"}, {1}},
        {{" ?DAT & ?DAT &"}, {2}},
        {{" ?D", "AT", " &"}, {0, 0, 1}},
        {{" ?DAT ", "&", " ?DAT &"}, {0, 1, 1}},
        {{"noise?DAT &more"}, {1}},
        {{" ?DAT", "X &"}, {0, 0}},     // not the query
        {{" ?dat &"}, {0}},             // case matters
        {{"?DAT &?DAT", " &"}, {1, 1}}, // the first match does not eat the second
        {{std::string(1000, 'z'), "?DAT &"}, {0, 1}},
    };
    for (const Case& c : cases) {
        MeterQueryScanner scanner;
        for (std::size_t k = 0; k < c.reads.size(); ++k)
            EXPECT_EQ(scanner.feed(c.reads[k]), c.queries[k]) << c.reads[k];
    }
}
