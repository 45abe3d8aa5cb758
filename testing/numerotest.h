#pragma once
// A short name for the running test, in place of its own in the names of its folders: in a deep
// checkout a test's name (up to 80 characters) would carry its files' names past the 255 the
// program holds.
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vktest {

// The test's number in the program, the same for every call during the test.
inline std::string numeroDuTest() {
    static std::map<std::string, int> numeros;
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string nom = std::string(t->test_suite_name()) + "." + t->name();
    return std::to_string(numeros.emplace(nom, int(numeros.size()) + 1).first->second);
}

}  // namespace vktest
