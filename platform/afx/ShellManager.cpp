// CShellManager: only its lifetime is kept track of.
#include "platform/afx/ShellManager.h"

int CShellManager::s_nInstances = 0;

CShellManager::CShellManager() { ++s_nInstances; }

CShellManager::~CShellManager() { --s_nInstances; }

int CShellManager::GetInstanceCount() { return s_nInstances; }
