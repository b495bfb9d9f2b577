#include "db/script_sql.h"

#include <gtest/gtest.h>

TEST(DivideScript, HonoursTerminatorsCommentsAndQuotes)
{
    const QString script = QStringLiteral(
        "-- a comment; with a semicolon\n"
        "CREATE TABLE A (X VARCHAR(10) DEFAULT 'a;b');\n"
        "/* block ; comment */ INSERT INTO A VALUES ('it''s; fine');\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS BEGIN\n  EXIT;\nEND^\n"
        "SET TERM ; ^\n"
        "COMMENT ON TABLE A IS 'x';");
    const QStringList s = DivideScript(script);
    ASSERT_EQ(s.size(), 4) << s.join(" | ").toStdString();
    EXPECT_EQ(s[0], QStringLiteral("CREATE TABLE A (X VARCHAR(10) DEFAULT 'a;b')"));
    EXPECT_TRUE(s[1].endsWith(QStringLiteral("INSERT INTO A VALUES ('it''s; fine')")));
    EXPECT_TRUE(s[2].startsWith(QStringLiteral("CREATE PROCEDURE P AS BEGIN")));
    EXPECT_TRUE(s[2].endsWith(QStringLiteral("EXIT;\nEND")));
    EXPECT_EQ(s[3], QStringLiteral("COMMENT ON TABLE A IS 'x'"));
}
