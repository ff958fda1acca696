import type { FinanceCategory } from "@/features/finance";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "@/ui";
import { FINANCE_SETTINGS_TEXTS as T } from "./texts";

// The chart of accounts, read only: each group in capitals with its direction, its leaves as chips.
export function ChartOfAccountsCard({ categories }: { categories: FinanceCategory[] }) {
  const groups = categories.filter((category) => category.parentId === null);
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.chartTitle}</CardTitle>
        <CardDescription>{T.chartExplain}</CardDescription>
      </CardHeader>
      <CardContent className="flex flex-col gap-4">
        {groups.map((group) => (
          <div key={group.id} className="flex flex-col gap-2">
            <div className="text-sm">
              <span className="font-semibold uppercase">{group.name}</span>{" "}
              <span className="text-muted-fg">{group.direction === "in" ? T.incoming : T.outgoing}</span>
            </div>
            <div className="flex flex-wrap gap-2">
              {categories
                .filter((category) => category.parentId === group.id)
                .map((category) => (
                  <span key={category.id} className="rounded-full bg-surface-2 px-3 py-1 text-xs">
                    {category.name}
                  </span>
                ))}
            </div>
          </div>
        ))}
      </CardContent>
    </Card>
  );
}
