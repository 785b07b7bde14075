// Where the object manager is.
#include "target.h"

#include <gtest/gtest.h>

#include "exit_status.h"

namespace cli {
namespace {

std::string refusal(std::string_view url) {
  try {
    parse_url(url);
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.status(), ExitStatus::Usage);
    return failure.what();
  }
  return "not refused";
}

TEST(Target, a_whole_url_names_every_part) {
  const TargetParts parts = parse_url("http://admin@device.example:5990/root/interop");
  EXPECT_EQ(parts.user, "admin");
  EXPECT_EQ(parts.host, "device.example");
  EXPECT_EQ(parts.port, 5990);
  EXPECT_EQ(parts.name_space, "root/interop");
}

TEST(Target, a_bare_host_names_the_host_only) {
  const TargetParts parts = parse_url("192.168.1.20");
  EXPECT_EQ(parts.host, "192.168.1.20");
  EXPECT_FALSE(parts.user);
  EXPECT_FALSE(parts.port);
  EXPECT_FALSE(parts.name_space);
}

TEST(Target, slashes_around_the_namespace_do_not_count) {
  EXPECT_EQ(parse_url("http://h//root/cimv2/").name_space, "root/cimv2");
  EXPECT_FALSE(parse_url("http://h/").name_space);
}

TEST(Target, user_and_namespace_are_percent_decoded) {
  const TargetParts parts = parse_url("http://domain%5cmy%40user@h/root%2Fcimv2");
  EXPECT_EQ(parts.user, "domain\\my@user");
  EXPECT_EQ(parts.name_space, "root/cimv2");
}

TEST(Target, a_broken_percent_escape_is_refused) {
  EXPECT_NE(refusal("http://h/root%2").find("two hexadecimal digits"), std::string::npos);
  EXPECT_NE(refusal("http://h/root%zz").find("two hexadecimal digits"), std::string::npos);
  EXPECT_NE(refusal("http://h/root%00").find("two hexadecimal digits"), std::string::npos);
}

TEST(Target, a_password_in_the_url_is_refused_and_not_repeated) {
  const std::string text = refusal("http://admin:geheim@host/root");
  EXPECT_NE(text.find("--password-file"), std::string::npos);
  EXPECT_EQ(text.find("geheim"), std::string::npos);
}

TEST(Target, a_user_with_a_colon_is_refused) {
  EXPECT_EQ(refusal("http://a%3Ab@host/"), "a user name cannot hold a colon");
}

TEST(Target, other_schemes_are_refused) {
  EXPECT_EQ(refusal("https://host/"), "the URL begins with \"https://\"; only http:// is spoken");
}

TEST(Target, ipv6_addresses_are_refused_in_words) {
  EXPECT_EQ(refusal("http://[::1]:5988/"), "the URL holds an IPv6 address; only IPv4 is spoken");
}

TEST(Target, a_url_without_host_is_refused) {
  EXPECT_EQ(refusal("http:///root"), "the URL names no host");
  EXPECT_EQ(refusal(""), "the URL names no host");
}

TEST(Target, ports_go_from_1_to_65535) {
  EXPECT_EQ(parse_port("1"), 1);
  EXPECT_EQ(parse_port("65535"), 65535);
  for (const char* text : {"0", "65536", "-1", "80x", "", "99999999999999999999"})
    EXPECT_THROW(parse_port(text), Failure) << text;
}

TEST(Target, the_first_source_that_names_a_part_wins) {
  TargetParts options;
  options.port = std::uint16_t{5990};
  TargetParts url = parse_url("http://admin@one:5991/root/interop");
  TargetParts environment = parse_url("http://other@two:5992/root/other");
  const Target target = merged({options, url, environment});
  EXPECT_EQ(target.host, "one");
  EXPECT_EQ(target.port, 5990);
  EXPECT_EQ(target.user, "admin");
  EXPECT_EQ(target.name_space, "root/interop");
}

TEST(Target, parts_that_nobody_names_have_defaults) {
  const Target target = merged({});
  EXPECT_EQ(target.host, "localhost");
  EXPECT_EQ(target.port, 5988);
  EXPECT_EQ(target.name_space, "root/cimv2");
  EXPECT_EQ(target.user, "");
}

}  // namespace
}  // namespace cli
