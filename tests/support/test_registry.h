#pragma once
// The tests of a folder are linked into one program, which runs the one its
// first argument names (the test file's name, as CTest calls it), each in a
// process of its own as if it were a program by itself: a build links and
// runs moc once a folder instead of once a test, and none of that is cached.

#include <QTest>

using TestMain = int (*)(int argc, char* argv[]);

// Called as the program starts, once a test file, by the macros below.
bool RegisterTest(const char* file, TestMain main);

// Runs the test argv[1] names with the options that follow it; exit 2 with
// the tests' names when there is no such test.
int RunRegisteredTest(int argc, char* argv[]);

// Qt's own QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN, registered
// under the file's name instead of defining main().
#define VM742_TEST_WITH(TestObject, ...)                                                           \
    namespace {                                                                                    \
    int Run##TestObject(int argc, char* argv[])                                                    \
    {                                                                                              \
        QTest::Internal::callInitMain<TestObject>();                                               \
        __VA_ARGS__                                                                                \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }                                                                                              \
    [[maybe_unused]] const bool TestObject##Registered = RegisterTest(__FILE__, Run##TestObject);  \
    }

#define VM742_TEST_MAIN(TestObject) VM742_TEST_WITH(TestObject, QTEST_MAIN_SETUP())
#define VM742_GUILESS_TEST_MAIN(TestObject) VM742_TEST_WITH(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#define VM742_APPLESS_TEST_MAIN(TestObject) VM742_TEST_WITH(TestObject)
