<?xml version="1.0" encoding="UTF-8"?>
<!-- A concordance: one row per occurrence (left context, pole, right context), grouped under
     the heading of each part when the concordance was grouped by a partition; in blocks of rows
     with the poles in one column. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="commun.xsl"/>

  <xsl:template match="contenu" priority="1">
    <div class="contenu">
      <xsl:apply-templates select="para"/>
      <xsl:call-template name="blocs">
        <xsl:with-param name="lignes" select="cc"/>
        <xsl:with-param name="classe" select="'concordance'"/>
        <xsl:with-param name="colonnes">
          <colgroup><col class="gauche"/><col class="pole"/><col class="droite"/></colgroup>
        </xsl:with-param>
      </xsl:call-template>
    </div>
  </xsl:template>

  <xsl:template match="cc[partie]">
    <tr class="partie"><th colspan="3"><xsl:value-of select="partie"/></th></tr>
  </xsl:template>

  <xsl:template match="cc">
    <tr>
      <td class="gauche"><xsl:value-of select="g"/></td>
      <td class="pole"><xsl:value-of select="p"/></td>
      <td class="droite"><xsl:value-of select="d"/></td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
