#include "platform/CWynPreferences.h"

CWynPreferences::CWynPreferences() : m_bOpen(false) {}
CWynPreferences::~CWynPreferences() { Close(); }
bool CWynPreferences::Open(const char*) { return false; }
void CWynPreferences::Close() {}
bool CWynPreferences::Synchronize() { return true; }
int CWynPreferences::ReadInteger(const char*, int defaultValue) { return defaultValue; }
void CWynPreferences::WriteInteger(const char*, int) {}
bool CWynPreferences::IsOpen() const { return m_bOpen; }
std::string CWynPreferences::GetFilePath() const { return m_sPath; }
std::string CWynPreferences::FilePathForDomain(const char*) { return {}; }
void CWynPreferences::LoadLocked() {}
