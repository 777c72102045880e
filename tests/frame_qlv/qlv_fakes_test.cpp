// The collocation routines that read the host's distributed-model state, run
// against small fakes of the host's four distributed-model routines (this
// program only): the current point, the block look-up, the profile value and
// the profile's Jacobian row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/collocation.h"
#include "frame/qlvstore.h"
#include "tests/support/host_fixture.h"

namespace {

struct FakeHost {
  eqs_int order = -1, point = -1;
  std::string known_model;  // the model that has a block
  eqs_int block = 0;        // its number
  int lookups = 0;
  std::string looked_up;
  eqs_int maxblk = 0, lookup_mode = 0;
  int val_calls = 0, jz_calls = 0;
  // What QLVVAL and EQS_QLVJZINT received.
  const eqs_int *w6 = nullptr, *w11 = nullptr, *w12 = nullptr, *rec10 = nullptr, *rec11 = nullptr;
  const double *wk39 = nullptr, *wk35 = nullptr, *wk32 = nullptr, *wk31 = nullptr;
  eqs_int c10 = 0, ivar = 0, mode_seen = 0;
  double zpos = 0.0, fact = 0.0;
};
FakeHost fake;

}  // namespace

extern "C" {

eqs_int EQS_QLVINFO(const char* key, eqs_len key_len) {
  const std::string k(key, static_cast<std::size_t>(key_len));
  if (k == "ORDER") return fake.order;
  if (k == "POINT") return fake.point;
  return -1;
}

void QLVIDX(const char* name, eqs_int* iblk, const eqs_int* maxblk, eqs_int* mode, eqs_len name_len) {
  ++fake.lookups;
  fake.looked_up.assign(name, static_cast<std::size_t>(name_len));
  fake.maxblk = *maxblk;
  fake.lookup_mode = *mode;
  if (fake.looked_up == fake.known_model) *iblk = fake.block;
  else *mode = -1;
}

double QLVVAL(const eqs_int* w_a6, const eqs_int* w_a12, const eqs_int* rec10, const eqs_int* c10, const double* wk39,
              const double* wk35, const double* wk32, const double* wk31, const eqs_int* ivar, const double* zpos,
              const eqs_int* w_a11, const eqs_int* rec11, double* result) {
  ++fake.val_calls;
  fake.w6 = w_a6, fake.w12 = w_a12, fake.rec10 = rec10, fake.c10 = *c10;
  fake.wk39 = wk39, fake.wk35 = wk35, fake.wk32 = wk32, fake.wk31 = wk31;
  fake.ivar = *ivar, fake.zpos = *zpos, fake.w11 = w_a11, fake.rec11 = rec11;
  EXPECT_EQ(*result, 0.0) << "the result is preset to 0";
  *result = 100.0 * static_cast<double>(*ivar) + *zpos;
  return *result;
}

void EQS_QLVJZINT(const eqs_int* w_a12, const eqs_int* rec10, const eqs_int* c10, const double* wk35,
                  const double* wk32, const double* wk31, const double* zpos, const eqs_int* w_a11,
                  const eqs_int* rec11, const double* fact, double* a, eqs_int* k, eqs_int* mode) {
  ++fake.jz_calls;
  fake.w12 = w_a12, fake.rec10 = rec10, fake.c10 = *c10, fake.wk35 = wk35, fake.wk32 = wk32, fake.wk31 = wk31;
  fake.zpos = *zpos, fake.w11 = w_a11, fake.rec11 = rec11, fake.fact = *fact, fake.mode_seen = *mode;
  for (int j = 1; j <= 3; ++j) a[*k + j - 1] = *fact * j;
  *k += 3;
}

}  // extern "C"

namespace {

class QlvFakeTest : public fcctest::HostTest {
 protected:
  void SetUp() override {
    fcctest::HostTest::SetUp();
    fake = FakeHost();
  }
  // Block 3 of the storage, with its work-area positions set.
  static qlv::Block& setup_block(const std::string& model, eqs_int iblk = 3) {
    fake.known_model = model;
    fake.block = iblk;
    set_model(model);
    qlv::Block& b = *fcc::qlv_block(3);
    b.w13_23[2] = 101;   // driver argument 31
    b.w13_23[3] = 202;   // 32
    b.w13_23[6] = 505;   // 35
    b.w13_23[10] = 909;  // 39
    return b;
  }
};

TEST_F(QlvFakeTest, AxialDerivativeRowAtTheCurrentPoint) {
  struct Case {
    eqs_int order, point;
    std::vector<double> want;
  } cases[] = {
      {3, 2, {0.5, 11.0, 1.5, 2.0}},
      {3, 4, {0.5, 1.0, 1.5, 12.0}},
      {2, 1, {10.5, 1.0, 1.5}},
      {4, 5, {0.5, 1.0, 1.5, 2.0, 12.5}},
      {-1, 1, {}},  // outside a driver call: nothing
  };
  const double w[5] = {1, 2, 3, 4, 5}, diag = 10.0, factor = 0.5;
  for (const Case& c : cases) {
    fake.order = c.order;
    fake.point = c.point;
    std::vector<double> a(10, -1.0);
    eqs_int k = 3;
    EQS_QLVDELJC(&k, w, &diag, &factor, a.data());
    const eqs_int n = static_cast<eqs_int>(c.want.size());
    EXPECT_EQ(k, 3 + n) << "order " << c.order;
    for (eqs_int j = 0; j < n; ++j) EXPECT_DOUBLE_EQ(a[3 + j], c.want[j]) << "order " << c.order;
    EXPECT_EQ(a[3 + n], -1.0);
    EXPECT_EQ(a[2], -1.0);
  }
}

TEST_F(QlvFakeTest, ProfileValueFromTheModelsBlock) {
  const qlv::Block& b = setup_block("RISER-7");
  const eqs_int ivar = 4;
  const double z = 1.0;
  EXPECT_DOUBLE_EQ(EQS_QLVINT(&ivar, &z), 401.0);
  EXPECT_EQ(fake.looked_up, "RISER-7");  // the name without trailing blanks
  EXPECT_EQ(fake.maxblk, 20);
  EXPECT_EQ(fake.lookup_mode, 2);
  EXPECT_EQ(fake.w6, &b.w1_7[0]);
  EXPECT_EQ(fake.w11, &b.w1_7[5]);
  EXPECT_EQ(fake.w12, &b.w1_7[6]);
  EXPECT_EQ(fake.rec10, b.rec10a);
  EXPECT_EQ(fake.rec11, b.rec11);
  EXPECT_EQ(fake.c10, 10);
  EXPECT_EQ(fake.wk39, b.work + 908);
  EXPECT_EQ(fake.wk35, b.work + 504);
  EXPECT_EQ(fake.wk32, b.work + 201);
  EXPECT_EQ(fake.wk31, b.work + 100);
  EXPECT_EQ(fake.ivar, 4);
}

TEST_F(QlvFakeTest, ProfileJacobianRowFromTheModelsBlock) {
  const qlv::Block& b = setup_block("DENSEBED");
  const double z = 1.0, fact = -1.0;
  std::vector<double> a(8, 7.0);
  eqs_int k = 2;
  EQS_QLVINTJC(&z, &fact, &k, a.data());
  EXPECT_EQ(k, 5);
  EXPECT_EQ(a[2], -1.0);
  EXPECT_EQ(a[4], -3.0);
  EXPECT_EQ(a[5], 7.0);
  EXPECT_EQ(fake.w11, &b.w1_7[5]);
  EXPECT_EQ(fake.w12, &b.w1_7[6]);
  EXPECT_EQ(fake.rec10, b.rec10a);
  EXPECT_EQ(fake.rec11, b.rec11);
  EXPECT_EQ(fake.wk35, b.work + 504);
  EXPECT_EQ(fake.wk32, b.work + 201);
  EXPECT_EQ(fake.wk31, b.work + 100);
  EXPECT_EQ(fake.mode_seen, 2);  // the look-up's mode word
  EXPECT_EQ(fake.fact, -1.0);
}

// A failed look-up, or one that names no block of the storage, or positions
// outside the work area: no host call, no storage used, nothing written.
TEST_F(QlvFakeTest, NoBlockMeansNoValueAndNoRow) {
  struct Case {
    const char* current;
    eqs_int iblk;
    eqs_int pos31;
  } cases[] = {
      {"OTHER", 3, 101},     // the host knows no block for the model
      {"RISER-7", 21, 101},  // a block number beyond the storage
      {"RISER-7", 0, 101},
      {"RISER-7", 3, 0},     // a work-area position the driver never set
      {"RISER-7", 3, qlv::kWorkLen + 1},
  };
  for (const Case& c : cases) {
    fake = FakeHost();
    qlv::Block& b = setup_block("RISER-7", c.iblk);
    b.w13_23[2] = c.pos31;
    set_model(c.current);
    const eqs_int ivar = 1;
    const double z = 0.5, fact = 2.0;
    EXPECT_EQ(EQS_QLVINT(&ivar, &z), 0.0);
    std::vector<double> a(4, 7.0);
    eqs_int k = 1;
    EQS_QLVINTJC(&z, &fact, &k, a.data());
    EXPECT_EQ(k, 1);
    EXPECT_EQ(a[1], 7.0);
    EXPECT_EQ(fake.val_calls, 0) << c.current << " " << c.iblk << " " << c.pos31;
    EXPECT_EQ(fake.jz_calls, 0);
    EXPECT_EQ(fake.lookups, 2);
  }
}

}  // namespace
