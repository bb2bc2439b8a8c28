// Every name the scenes and prefabs bind to is registered.
#include "menus/house_ads/register_house_ad_types.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

TEST(HouseAdTypes, EveryNameTheScenesBindToIsRegistered) {
  engine::Engine engine(testing_support::TestOptions());
  game::RegisterHouseAdTypes(engine.classDb());
  struct Case {
    const char* cls;
    std::vector<const char*> ops;
    std::vector<const char*> routines;
    std::vector<const char*> fields;
  };
  const Case cases[] = {
      {"AdIcon_Loader",
       {"loaderobj_destroy"},
       {"save_Adicon", "save_FullInterstAd"},
       {"icon_linkKey", "fullinters_linkKey", "temp_iconlink", "temp_fullinterslink", "iterateicon",
        "iteratefullinters"}},
      {"AdIcon_Shower",
       {"icon_Controller", "switch_IconController", "loadnextimage", "on_Icon_Click", "OnCrossbtn", "On_nowObject"},
       {"LoadSave_Icon_Routine", "ChildObj_LoadSave_Icon_Routine", "CallManageRoutine"},
       {"temp_iconurl", "temp_addpackage", "tempChild_iconurl", "tempChild_addpackage", "AdiconSwitch", "adiconchild",
        "is_childimage", "loopturn"}},
      {"tweensadss",
       {"tweenComplete", "lateDisable"},
       {},
       {"buttonTween", "startpos_anim", "easetype", "delaytime", "complete_animtime", "canDisableOnComplete",
        "onchild_obj", "ChildObjs", "startPos"}},
      {"FullScreen_IntersController",
       {"on_CloseButton", "on_ClickAdButton"},
       {"LoadSave_Icon_Routine"},
       {"temp_iconurl", "temp_addpackage"}},
      {"GIFImgController", {}, {"Animation"}, {"Useforanimator", "delaybetween"}},
      {"MainMenuadloader", {}, {}, {}},
  };
  for (const auto& c : cases) {
    const engine::ClassInfo* info = engine.classDb().Find(c.cls);
    ASSERT_NE(info, nullptr) << c.cls;
    for (const char* op : c.ops) EXPECT_NE(info->FindOp(op, engine::ArgType::None), nullptr) << c.cls << "." << op;
    for (const char* r : c.routines) EXPECT_NE(info->FindRoutine(r), nullptr) << c.cls << "." << r;
    for (const char* f : c.fields) EXPECT_NE(info->FindField(f), nullptr) << c.cls << "." << f;
  }
}

}  // namespace
