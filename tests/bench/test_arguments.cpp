// The benchmark programs' command line: each kind of option reaches its
// target, and a line the programs cannot read is refused whole.
#include "bench/Arguments.h"

#include <QTest>

#include <string>
#include <vector>

class TestArguments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("line");
        QTest::addColumn<bool>("read");
        // For rows the line must refuse, the expected text is left empty because it is never
        // compared.
        QTest::addColumn<QString>("values"); // verbose|log|runs|seconds after reading

        // With only the program name, the starting values 7 and 1.5 must come through untouched.
        QTest::addRow("nothing given") << QStringList{} << true << "0||7|1.5";
        QTest::addRow("every kind") << QStringList{"--runs", "3",         "--verbose", "--log-dir",
                                                   "/tmp/x", "--seconds", "2.25"}
                                    << true << "1|/tmp/x|3|2.25";
        // A minus sign after an option that takes a number is read as the number's sign, not as an
        // option.
        QTest::addRow("negative number") << QStringList{"--runs", "-4"} << true << "0||-4|1.5";
        QTest::addRow("unknown option") << QStringList{"--run", "3"} << false << "";
        QTest::addRow("value missing") << QStringList{"--verbose", "--runs"} << false << "";
        QTest::addRow("number with words") << QStringList{"--runs", "3x"} << false << "";
        QTest::addRow("empty number") << QStringList{"--runs", ""} << false << "";
        // 99999999999 lies outside the range of int, the type of runs, so the number is refused
        // rather than cut down.
        QTest::addRow("number too large") << QStringList{"--runs", "99999999999"} << false << "";
        QTest::addRow("not a number") << QStringList{"--seconds", "soon"} << false << "";
        // A flag takes no value, so the word after it is left over and the whole line is refused.
        QTest::addRow("flag with a value") << QStringList{"--verbose", "yes"} << false << "";
    }

    void parse()
    {
        QFETCH(QStringList, line);
        QFETCH(bool, read);
        QFETCH(QString, values);

        // The first word stands for the program name, as in a real command line; the options
        // follow it.
        std::vector<std::string> words{"bench"};
        for (const QString &word : line)
            words.push_back(word.toStdString());
        // argv points into the buffers of the strings in words, so words must stay unchanged while
        // argv is in use.
        std::vector<char *> argv;
        for (std::string &word : words)
            argv.push_back(word.data());

        bool verbose = false;
        std::string logDir;
        // These starting values differ from every value given in the rows, so a changed value
        // shows that its option reached it.
        int runs = 7;
        double seconds = 1.5;
        const bool result = bench::Arguments()
                                .flag("--verbose", verbose)
                                .text("--log-dir", logDir)
                                .number("--runs", runs)
                                .number("--seconds", seconds)
                                .parse(int(argv.size()), argv.data());
        // Targets are compared only when the line was read; after a refusal their contents are not
        // checked.
        QCOMPARE(result, read);
        if (read)
            QCOMPARE(QStringLiteral("%1|%2|%3|%4")
                         .arg(int(verbose))
                         .arg(QString::fromStdString(logDir))
                         .arg(runs)
                         .arg(seconds),
                     values);
    }
};

QTEST_APPLESS_MAIN(TestArguments)
#include "test_arguments.moc"
