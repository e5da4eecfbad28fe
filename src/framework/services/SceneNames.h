#pragma once

namespace lm {

// The names of the game's scenes, by which content/Scenes registers their builders, the game
// loads them and `--scene` picks one.
// The scene that a fresh start opens; it loads "main" at once.
inline constexpr const char* kEntryScene = "entry";
// The maker's splash, which loads the loading scene.
inline constexpr const char* kMainScene = "main";
// The loading scene: the start-up controller, the game's splash and the load bar.
inline constexpr const char* kLoadGameScene = "loadGame";
// The title screen and the level browser.
inline constexpr const char* kMenuScene = "mainMenu";
// The level scene: a level played or edited.
inline constexpr const char* kLevelScene = "levelBase";
// The tutorial level with its hints.
inline constexpr const char* kTutorialHubScene = "tutorialHub";
// The developers' scene with every widget.
inline constexpr const char* kWidgetGalleryScene = "widgetGallery";

}  // namespace lm
