#pragma once

// What Setting.ini and Channel.ini hold, and the clearing of the user's data. UI thread only.

/// Fills the options, g_guidNetDest, g_strViewId and g_strViewSrc, and hands a chosen destination to
/// the connection manager. A missing value leaves its default. The first start makes the installation's id.
void LoadSettings();

/// Writes g_guidNetDest and the options, all but the skin's name. Applying them is up to the caller.
/// False when a value could not be written.
bool SaveSettings();

// A clearing gives false when a file that it was to delete is still there; what that file held is then
// kept, so that nothing looks cleared that is not.

/// Drops every cookie and logs out of the portal.
bool ClearCookies();

/// Deletes both page caches, the rest of the Cache folder and the saved tab information, each tried.
bool ClearCaches();

/// Cookies, history, logins, typed sites and caches, each tried; true only when all of them are gone.
/// Settings, bookmarks, clipboard and downloads stay.
bool ClearAllData();
