#include <gtest/gtest.h>

#include "persistence/prefs/PlayerPrefCrypt.h"

namespace rt {
namespace {

TEST(PlayerPrefCrypt, ScramblesBothWays) {
    const struct {
        std::string plain, scrambled;
    } cases[] = {
        {"abc", "akpXWQ=="},
        {"", ""},
        {"a", "PT1RWQ=="},
        {"Coins", "PU1uYnA5MlE="},
        {"True", "PT1RWjFKSFY="},
        {"-5", "PVVUTA=="},
        {"\xE9\x87\x91\xE5\xB8\x81", "QmliNVJlWTY="},  // two Chinese characters
        {"Statistics: BestScore", "bEozYmpORmR6Vm1RZ296Y2psR2R6bEdkaFIzVQ=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerPrefCrypt::Encrypt(c.plain), c.scrambled) << c.plain;
        EXPECT_EQ(PlayerPrefCrypt::Decrypt(c.scrambled), c.plain) << c.scrambled;
    }
}

TEST(PlayerPrefCrypt, MalformedTextIsRejectedNotThrown) {
    for (const char* bad : {
             "akpXWQ=",   // not whole quads
             "akpX WQ=",  // not in the alphabet
             "a=pXWQ==",  // padding in the middle
             "akp=WQ==",  // padding before the last quad
             "akpXWQ=a",  // data after padding
             "====",
             "Q29pbnM=",  // plain Base64 of "Coins": the inner layer is not whole quads
             "YSFiPw==",  // the inner layer is not Base64 at all
         })
        EXPECT_FALSE(PlayerPrefCrypt::Decrypt(bad).has_value()) << bad;
}

}  // namespace
}  // namespace rt
