// Run-time class information: names, base chains, schemas, sizes and the kind-of test.
#include <gtest/gtest.h>

#include <string>

#include "platform/afx/Afx.h"

namespace {

// Checks the class records that the DYNAMIC and DYNCREATE macros attach to a class. Two small
// classes are declared, one with type information only and one that can also be created at run
// time, and they are tested beside the framework's own. The tests follow the base-class links by
// hand, through IsKindOf and through CreateObject.
class CTestCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CTestCtrl)
};
IMPLEMENT_DYNAMIC(CTestCtrl, CListCtrl)

class CCreatable : public CObject {
    // DYNCREATE needs a default constructor, because CreateObject builds the object with no
    // arguments.
    DECLARE_DYNCREATE(CCreatable)

public:
    CCreatable() = default;
};
IMPLEMENT_DYNCREATE(CCreatable, CObject)

std::string baseChain(const CRuntimeClass* pClass)
{
    std::string chain;
    // Follows m_pBaseClass until it is null, which ends the chain at CObject. CPaintDC, for
    // example, gives "CPaintDC > CDC > CObject"; a null pClass gives an empty string.
    for (; pClass != nullptr; pClass = pClass->m_pBaseClass)
        chain += std::string(chain.empty() ? "" : " > ") + pClass->m_lpszClassName;
    return chain;
}

struct ClassCase {
    const CRuntimeClass* pClass;
    const char* chain;
    int size;
};

TEST(RuntimeClass, NamesBaseChainsSchemasAndSizes)
{
    const ClassCase cases[] = {
        {RUNTIME_CLASS(CObject), "CObject", sizeof(CObject)},
        {RUNTIME_CLASS(CCmdTarget), "CCmdTarget > CObject", sizeof(CCmdTarget)},
        {RUNTIME_CLASS(CWnd), "CWnd > CCmdTarget > CObject", sizeof(CWnd)},
        {RUNTIME_CLASS(CListCtrl), "CListCtrl > CWnd > CCmdTarget > CObject", sizeof(CListCtrl)},
        {RUNTIME_CLASS(CHeaderCtrl), "CHeaderCtrl > CWnd > CCmdTarget > CObject", sizeof(CHeaderCtrl)},
        {RUNTIME_CLASS(CTestCtrl), "CTestCtrl > CListCtrl > CWnd > CCmdTarget > CObject", sizeof(CTestCtrl)},
        {RUNTIME_CLASS(CWinApp), "CWinApp > CWinThread > CCmdTarget > CObject", sizeof(CWinApp)},
        {RUNTIME_CLASS(CPaintDC), "CPaintDC > CDC > CObject", sizeof(CPaintDC)},
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(c.pClass->m_lpszClassName);
        EXPECT_EQ(baseChain(c.pClass), c.chain);
        // 0xFFFF is the schema of classes that aren't declared as serializable.
        EXPECT_EQ(c.pClass->m_wSchema, 0xFFFFu);
        EXPECT_EQ(c.pClass->m_nObjectSize, c.size);
    }
}

TEST(RuntimeClass, ObjectsReportTheirMostDerivedClass)
{
    CTestCtrl ctrl;
    // Asking through a base reference shows that the lookup is virtual and doesn't depend on the
    // static type.
    const CWnd& asWindow = ctrl;
    EXPECT_EQ(asWindow.GetRuntimeClass(), RUNTIME_CLASS(CTestCtrl));
    EXPECT_STREQ(asWindow.GetRuntimeClass()->m_lpszClassName, "CTestCtrl");
}

struct KindCase {
    const char* name;
    const CRuntimeClass* queried;
    bool expected;
};

TEST(RuntimeClass, IsKindOfFollowsTheBaseChainOnly)
{
    CTestCtrl ctrl;
    const KindCase cases[] = {
        {"itself", RUNTIME_CLASS(CTestCtrl), true},
        {"direct base", RUNTIME_CLASS(CListCtrl), true},
        {"indirect base", RUNTIME_CLASS(CWnd), true},
        {"root", RUNTIME_CLASS(CObject), true},
        {"sibling class", RUNTIME_CLASS(CHeaderCtrl), false},
        {"unrelated class", RUNTIME_CLASS(CWinApp), false},
        {"no class", nullptr, false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // IsKindOf returns BOOL, so it is turned into a bool before the comparison.
        EXPECT_EQ(ctrl.IsKindOf(c.queried) != FALSE, c.expected);
    }
    CListCtrl base;
    EXPECT_FALSE(base.IsKindOf(RUNTIME_CLASS(CTestCtrl))) << "a base object is not of a derived class";
}

TEST(RuntimeClass, OnlyDynamicallyCreatableClassesCreateObjects)
{
    // A class with type information only has no way to construct itself, so the result is null.
    EXPECT_EQ(RUNTIME_CLASS(CTestCtrl)->CreateObject(), nullptr);
    // The caller owns the created object, so the pointer goes straight into a unique_ptr.
    std::unique_ptr<CObject> created(RUNTIME_CLASS(CCreatable)->CreateObject());
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CCreatable)));
}

}  // namespace
