#pragma once

#include <string>

/// The ad network identifiers of the app: one application identifier and ten ad units.
struct AD_IDs {
  std::string AdmobAppID;
  std::string Intersitial;
  std::string Rewarded_Ad;
  std::string Interstitial_Rewarded_Ad;
  std::string AppOpen_Ad;
  std::string Banner_1_ME, Banner_1_LE;
  std::string Banner_2_ME, Banner_2_LE;
  std::string Big_Banner_ME, Big_Banner_LE;
};
