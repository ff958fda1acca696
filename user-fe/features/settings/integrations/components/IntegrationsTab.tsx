"use client";

import { useAuth } from "@/shared/session";
import { FEATURES, useFeatures } from "@/shared/store-context";
import { BlingConnectionCard } from "./BlingConnectionCard";
import { McpIntegrationCard } from "./McpIntegrationCard";

// The settings' integrations: the Bling connection for those who manage the store, the AI connector
// for everyone of a store that has it.
export function IntegrationsTab() {
  const { isAdminOrManager } = useAuth();
  const { hasFeature } = useFeatures();
  const bling = isAdminOrManager && (hasFeature(FEATURES.COMPLEMENTARY_BILLING) || hasFeature(FEATURES.BLING_INVOICE));
  return (
    <div className="flex flex-col gap-4">
      {bling && <BlingConnectionCard />}
      {hasFeature(FEATURES.MCP) && <McpIntegrationCard />}
    </div>
  );
}
