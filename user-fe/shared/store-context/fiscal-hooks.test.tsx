// @vitest-environment jsdom
import { renderHook } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { useCanEmitNfce, useNfceFeature, useNfseEnabled } from "./fiscal-hooks";

const flags = vi.hoisted(() => ({ off: [] as string[] }));
vi.mock("./FeaturesProvider", () => ({
  useFeatures: () => ({ features: [], loading: false, hasFeature: (key: string) => !flags.off.includes(key) }),
}));

afterEach(() => {
  delete (window as { __BALCORA_SHELL__?: boolean }).__BALCORA_SHELL__;
  flags.off = [];
});

const hooks = () => renderHook(() => ({ can: useCanEmitNfce(), nfce: useNfceFeature(), nfse: useNfseEnabled() })).result.current;

test.each([
  ["web, nfce on", false, [], { can: true, nfce: true, nfse: true }],
  ["web, nfce off", false, ["nfce"], { can: false, nfce: false, nfse: true }],
  ["inside the shell, nfce on: the shell cannot transmit it", true, [], { can: false, nfce: true, nfse: true }],
  ["nfse off alone", false, ["nfse"], { can: true, nfce: true, nfse: false }],
])("%s", (_case, inShell, off, expected) => {
  if (inShell) (window as { __BALCORA_SHELL__?: boolean }).__BALCORA_SHELL__ = true;
  flags.off = [...off];
  expect(hooks()).toEqual(expected);
});
