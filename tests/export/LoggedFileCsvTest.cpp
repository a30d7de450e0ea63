#include "export/LoggedFileCsv.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zr90::test {
namespace {

class LoggedFileCsv : public ScratchDir {
protected:
    std::string read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(LoggedFileCsv, headerRowFromTheSeriesNamesAndOneRowPerDataLine) {
    // Code page 1250, CR LF, as the presenter logs: a header line naming the series (one name
    // with a comma), data lines of different widths, and lines that are no data.
    std::ofstream(file("log.dan"), std::ios::binary)
        << "TarsilVizor Moc,P U\xb3\r\n"
        << "12-05-2024 10:00:01 1.5 -2.25 3\r\n"
        << "\r\n"
        << "12-05-2024 10:00:02 4.125\n"
        << "10:00:03 7 8 9\r"
        << "a note at the end";
    const auto result = exportLoggedFileCsv(file("log.dan"), file("log.csv"));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.rows, 3);
    EXPECT_EQ(read(file("log.csv")), "date,time,\"Moc,P\",U\xc5\x82,k3\r\n"
                                     "12-05-2024,10:00:01,1.5,-2.25,3\r\n"
                                     "12-05-2024,10:00:02,4.125,,\r\n"
                                     ",10:00:03,7,8,9\r\n");
}

TEST_F(LoggedFileCsv, aMissingFileWritesNothing) {
    const auto result = exportLoggedFileCsv(file("none.dan"), file("o.csv"));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("none.dan"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file("o.csv")));
}

} // namespace
} // namespace zr90::test
