#include "platform/CWynFile.h"

CWynFile::CWynFile() : m_iFd(-1), m_bWriteFailed(false), m_pReplaceTarget(nullptr), m_pReplaceTemp(nullptr), m_sError("") {}
CWynFile::~CWynFile() {}
bool CWynFile::Open(const char*, int) { return false; }
bool CWynFile::Close() { return false; }
long CWynFile::Read(void*, long) { return 0; }
long CWynFile::Write(const void*, long) { return 0; }
bool CWynFile::SetPos(long, int) { return false; }
bool CWynFile::GetPos(long*) { return false; }
bool CWynFile::IsOpened() { return m_iFd >= 0; }
bool CWynFile::MacCreateOpen(const FSRef*, CFStringRef, int, unsigned long, unsigned long) { return false; }
bool CWynFile::MacOpen(const FSSpec*, int) { return false; }
bool CWynFile::MacOpen(const FSRef*, int) { return false; }
bool CWynFile::MacAttach(int) { return false; }
bool CWynFile::OpenReplacing(const char*) { return false; }
bool CWynFile::Commit() { return false; }
void CWynFile::AddExtension(char*, const char*) {}
bool CWynFile::RemoveExtension(char*) { return false; }
bool CWynFile::ReplaceExtension(char*, const char*) { return false; }
bool CWynFile::AddExtension(char*, unsigned long, const char*) { return false; }
bool CWynFile::ReplaceExtension(char*, unsigned long, const char*) { return false; }
bool CWynFile::GetFileSize(const char*, unsigned long long*) { return false; }
void CWynFile::MakeDirectoryRecursively(const char*) {}
bool CWynFile::MacChangeCreator(const FSSpec*, unsigned long) { return true; }
bool CWynFile::MacChangeType(const FSSpec*, unsigned long) { return true; }
bool CWynFile::WriteWholeFile(const char*, const void*, unsigned long) { return false; }
bool CWynFile::OpenFd(const char*, int) { return false; }
void CWynFile::DiscardReplacement() {}
