#pragma once
// Whether the player comes back to the main menu from a game (its Home button) rather than from
// the splash. Both game modes set it; the main menu, which reads it as
// `MainMenuHandler::gameplayback`, opens at the mode panel and clears it.
struct MenuReturn {
    static inline bool gameplayback = false;
};
