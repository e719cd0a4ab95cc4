#pragma once
#include "localization/SlLanguage.h"

namespace rt {

// The table built into the program: id "en", name "English", texts in Chinese.
SlLanguage CreateBaseLanguage();

}  // namespace rt
