#pragma once

// The keys of the language tables that code names (captions that the window design's caption
// table does not cover, messages and status texts). The English text stands beside each key.
namespace tv::keys {

// Interface
inline constexpr int UpdateMosaic = 4;       // "Update mosaic"
inline constexpr int WhiteRim = 25;          // "White rim"
inline constexpr int ToolsMenu = 52;         // "Tools"
inline constexpr int LoadGlassFx = 53;       // "Load glass FX"
inline constexpr int FileMenu = 57;          // "File"
inline constexpr int LoadMask = 58;          // "Load Mask"
inline constexpr int Progress = 60;          // "Progress"
inline constexpr int SavePicture = 63;       // "Save picture"
inline constexpr int NewSourcePicture = 79;  // "New source picture"
inline constexpr int WindowsMenu = 86;       // "Windows"
inline constexpr int SameAsSource = 96;      // "Same as source"
inline constexpr int Download = 102;         // "Download"
inline constexpr int ProductName = 103;      // "Product name"
inline constexpr int DownloadFileName = 104; // "Download filename"
inline constexpr int YourVersion = 106;      // "Your version"
inline constexpr int VersionOnTheWeb = 107;  // "Version on the web"
inline constexpr int Amount = 134;           // "Amount"
inline constexpr int DefaultSettings = 171;  // "Default settings"
inline constexpr int HiResPattern = 178;     // "HiRes pattern"
inline constexpr int Close = 239;            // "Close"
inline constexpr int GooSettings = 256;      // "Goo settings"
inline constexpr int ScriptFile = 278;       // "Script file"
inline constexpr int FirstBrickRecipe = 333; // "All colours"; the 18 recipe names are 333 to 350
inline constexpr int ProjectMenu = 377;      // "Project"

// Variables
inline constexpr int CancelText = 5;            // "Cancel"
inline constexpr int SizeText = 9;              // "Size"
inline constexpr int Ready = 10;                // "Ready"
inline constexpr int VersionText = 21;          // "Version"
inline constexpr int CreateVideo = 26;          // "Create video"
inline constexpr int TypeOfPattern = 27;        // "Type of pattern"
inline constexpr int NoneText = 28;             // "none"
inline constexpr int BreakingTheGlass = 29;     // "Breaking the glass"
inline constexpr int Randomness = 37;           // "Randomness"
inline constexpr int Coverage = 41;             // "Coverage"
inline constexpr int OpenAnImageFirst = 64;     // "You first need to open an image to create a pattern"
inline constexpr int AllowsDistortion = 65;     // "This will allow the source image to be distorted."
inline constexpr int SureToDisable = 66;        // "Are you sure to disable this option?"
inline constexpr int LanguageFileNotFound = 79; // "Warning: language file not found."
inline constexpr int SwitchingToEnglish = 80;   // "Switching to English (default)"
inline constexpr int CouldNotBeOpened = 86;     // "could not be opened."
inline constexpr int StillCreatingVideo = 89;   // "You are still creating a video."
inline constexpr int StopBeforeClosing = 90;    // "Please stop that action before closing the application."
inline constexpr int ErrorReadingFile = 100;    // "Error in reading project file. Please try again"
inline constexpr int PaperSizeNextBoard = 112;  // "The new paper size applies to the next drawing board."
inline constexpr int EraseBoardToUse = 113;     // "Erase the board or make a new pattern to use it."

} // namespace tv::keys
